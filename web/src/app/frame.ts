// The part of the interface behind the gate, gathered into one module so that it loads as one
// chunk with the first address that needs it: the shell with the sections' registry, the section
// screen, the start redirect and the not-found screen.
// Decisions:
// - Nothing here is imported statically by the start path: the sign-in screen carried all of this,
//   a fifth of its script, though a person on the form cannot use any of it yet.
// - The names are those of the modules themselves; the route table picks them from here.
export { AppShell } from '@/layout/AppShell';
export { SectionScreen } from '@/layout/SectionScreen';
export { NotFoundScreen } from './NotFoundScreen';
export { РАЗДЕЛЫ } from './sections';
export { StartRedirect } from './StartRedirect';
