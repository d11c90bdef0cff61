// PostCSS pipeline of the stylesheet: Tailwind, then vendor prefixes.
export default {
  plugins: { tailwindcss: {}, autoprefixer: {} },
};
