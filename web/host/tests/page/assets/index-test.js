// Test page module: imports a chunk with a Cyrillic file name (the browser percent-encodes it) and
// replaces the start frame, as the interface's first render does.
import { ЧАНК } from './деньги-test.js';

window.__страница = { модуль: true, чанк: ЧАНК };
const root = document.getElementById('root');
root.innerHTML = '';
const box = document.createElement('div');
box.id = 'проверка';
box.textContent = 'Зарн: проверочная страница хоста';
root.append(box);
