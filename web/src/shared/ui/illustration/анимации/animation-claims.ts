// The animation document of the "заявки" picture as a chunk of its own with a Latin file name, so
// the packaged file and its address need no percent-encoding in any host.
export { default } from './заявки.json';
