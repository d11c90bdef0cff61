// Lint rules of the naming convention: one name per thing.
// Decisions:
// - `no-export-alias`: an export carries the name its definition has (`export { A as B }` is
//   refused, `export { default as X }` of a lazy chunk too is a rename and refused alike, except
//   the kit's `default` re-exports that the bundler needs). A thing named in Russian is defined in
//   Russian; a second name for it is where newcomers get lost. `export const B = A` over a thing
//   this file defines is the same second name and refused alike (three forms of the users block
//   were written under English names and exported that way); a value taken over from another
//   module (`export const VIEW_SETTLEMENT = ВИД_РАСЧЁТА_СОТРУДНИКА`) or a library's part is not
//   a definition of this file and passes, and so does a section's `DEFAULT_…`, which names a choice
//   among its views rather than a thing.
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
    const definedHere = (node, name) => {
      let scope = context.sourceCode.getScope(node);
      while (scope && !scope.set.has(name)) scope = scope.upper;
      const variable = scope?.set.get(name);
      return !!variable && variable.defs.length > 0 && variable.defs.every((d) => d.type !== 'ImportBinding');
    };
    return {
      'ExportNamedDeclaration > VariableDeclaration > VariableDeclarator'(node) {
        if (node.id.type !== 'Identifier' || node.init?.type !== 'Identifier') return;
        const local = node.init.name;
        if (!node.id.name.startsWith('DEFAULT_') && definedHere(node, local))
          context.report({ node, messageId: 'alias', data: { local, exported: node.id.name } });
      },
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
