// Hands a family root's variant properties to its parts wherever they stand inside it.
// Decisions:
// - Parts are recognised by their component's display name (`ButtonIcon`), so an icon wrapped in
//   another element inside a `Button.Root` of size `xxsmall` still gets the xxsmall icon classes.
// - A display name carries its family as well as its part (`ButtonIcon`, `HintIcon`, never a bare
//   `Icon`): while every family's icon was named `Icon`, a `Hint.Icon` inside an `Alert.Root` and
//   the icons of buttons and badges in an error alert took the alert's values. The walk still
//   descends through another family's root, so only the names keep the families apart.
// - Every element receives a key made of the root's unique id and its index among its siblings,
//   so cloning never produces React's missing-key warning.
// - With `asChild` the root renders through a slot, which takes one child: only the first mapped
//   child is returned.
// - A render function given as children is passed through untouched: it is not an element tree.
import { Children, cloneElement, isValidElement, type ReactNode } from 'react';

export function recursiveCloneChildren(
  children: ReactNode,
  additionalProps: Record<string, unknown>,
  displayNames: string[],
  uniqueId: string,
  asChild?: boolean,
): ReactNode {
  if (typeof children === 'function') return children;
  const mapped = Children.map(children, (child, index) => {
    if (!isValidElement<{ children?: ReactNode; asChild?: boolean }>(child)) return child;
    const type = child.type as { displayName?: string } | string;
    const displayName = typeof type === 'string' ? '' : (type.displayName ?? '');
    const extra = displayNames.includes(displayName) ? additionalProps : {};
    const props = child.props;
    const inner =
      props.children === undefined
        ? undefined
        : recursiveCloneChildren(props.children, additionalProps, displayNames, uniqueId, props.asChild);
    return cloneElement(child, { ...extra, key: `${uniqueId}-${index}` }, inner);
  });
  return asChild ? mapped?.[0] : mapped;
}
