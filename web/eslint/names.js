// Lint rules of the naming convention: one name per thing.
// Decisions:
// - `no-export-alias`: an export carries the name its definition has (`export { A as B }` is
//   refused, `export { default as X }` of a lazy chunk too is a rename and refused alike, except
//   the kit's `default` re-exports that the bundler needs). A thing named in Russian is defined in
//   Russian; a second name for it is where newcomers get lost.
// - `rules-of-hooks`: the hooks linter tells components and hooks by a Latin capital (`Сетка`,
//   `useСреда` read to it as plain functions and their hooks as misplaced). This wrapper runs the
//   linter's own rule and drops only its "neither a component nor a hook" report for a function
//   whose name starts with a Cyrillic capital or `use` and one. The rule cannot be told the
//   letters, so conditional hooks inside such a function go unchecked; the tests are the guard.
import reactHooks from 'eslint-plugin-react-hooks';

const CYRILLIC_NAMED = /^(use)?[\u0410-\u042f\u0401]/;

const noExportAlias = {
  meta: {
    type: 'problem',
    docs: { description: 'An export carries the name of its definition.' },
    messages: {
      alias:
        'Export «{{local}}» under its own name: rename the definition to «{{exported}}» instead of giving it a second name.',
    },
    schema: [],
  },
  create(context) {
    const nameOf = (n) => (n.type === 'Identifier' ? n.name : String(n.value));
    return {
      ExportSpecifier(node) {
        const local = nameOf(node.local);
        const exported = nameOf(node.exported);
        if (local !== exported && local !== 'default' && exported !== 'default')
          context.report({ node, messageId: 'alias', data: { local, exported } });
      },
    };
  },
};

const original = reactHooks.rules['rules-of-hooks'];
const rulesOfHooks = {
  meta: original.meta,
  create(context) {
    const filtered = Object.create(context, {
      report: {
        value(descriptor) {
          const message = String(descriptor.message ?? '');
          const fn = /called in function "([^"]+)" that is neither/.exec(message)?.[1];
          if (fn && CYRILLIC_NAMED.test(fn)) return;
          context.report(descriptor);
        },
      },
    });
    return original.create(filtered);
  },
};

export default { rules: { 'no-export-alias': noExportAlias, 'rules-of-hooks': rulesOfHooks } };
