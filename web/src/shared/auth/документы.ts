// The two document pages outside the program: the privacy policy and the terms of use. Two screens
// link to them (the sign-in screen and the own-account dialog), so they live in this one module
// and the links can never differ.
// Decision: the addresses are settings of the build (VITE_ZARN_PRIVACY_URL, VITE_ZARN_TERMS_URL);
// the program never shows the texts itself.
export const АДРЕС_ПОЛИТИКИ: string =
  import.meta.env.VITE_ZARN_PRIVACY_URL || 'https://zarn.example/документы/политика';
export const АДРЕС_УСЛОВИЙ: string =
  import.meta.env.VITE_ZARN_TERMS_URL || 'https://zarn.example/документы/условия';
