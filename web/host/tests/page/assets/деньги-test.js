// Chunk with a Cyrillic file name, like the interface's animation chunks.
export const ЧАНК = 'деньги';
