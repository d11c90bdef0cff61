// The registry of the seven sections as the frame and the sections read it. The data itself lives
// with the access rules under shared (the start route of the session layer reads it, and lower
// layers never import the frame); this module is the frame's name for it, so sections import
// `@/app/sections` and keep working wherever the data sits.
export {
  SECTIONS,
  sectionBySlug,
  type SectionDef,
  type SectionSlug,
  type DefaultView,
} from '@/shared/rbac/sections';
