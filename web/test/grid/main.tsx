// Entry of the grid page (test only): watches the environment as the interface does, so touch
// emulation gives the grid its touch rows, then draws the page.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '@/app/globals.css';
import { следитьЗаСредой } from '@/shared/среда';
import { GridPage } from './GridPage';

следитьЗаСредой();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <GridPage />
  </StrictMode>,
);
