// Properties of a part that renders the element or component given in `as` (a `div` when absent):
// icon parts take a Remix Icon component this way (`Button.Icon as={RiAddLine}`).
import type { ComponentPropsWithoutRef, ElementType } from 'react';

export type PolymorphicComponentProps<T extends ElementType, P = object> = P & {
  as?: T;
} & Omit<ComponentPropsWithoutRef<T>, keyof P | 'as'>;
