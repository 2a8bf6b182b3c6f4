import { readdirSync } from 'node:fs'
import js from '@eslint/js'
import reactHooks from 'eslint-plugin-react-hooks'
import globals from 'globals'
import tseslint from 'typescript-eslint'

// Imports go one way: routes → app (the frame) → features → entities (shared reads of backend
// rows) → shared code (lib, components, stores, shell, locales, test). A feature never imports
// another feature; what two of them need moves down into an entity or shared code, and what joins
// them (the sidebar's sections) is composed by the app frame. lib holds infrastructure and imports
// no store and no entity. Paths that leave a folder are written from "@/", so these patterns see
// every import that crosses a layer, static or `import()`.
const SHARED = ['components', 'stores', 'shell', 'locales', 'test']
const subfolders = (path) =>
  readdirSync(new URL(path, import.meta.url), { withFileTypes: true })
    .filter((entry) => entry.isDirectory())
    .map((entry) => entry.name)
const FEATURES = subfolders('./src/features')
const ENTITIES = subfolders('./src/entities')

const fromAlias = {
  regex: '^\\.\\./',
  message: 'Import from another folder through "@/", so the layer rule can check it.',
}
const noRoutes = {
  regex: '^@/(routes|routeTree\\.gen)(/|$)',
  message: 'Only the entry and the routes import route modules.',
}
const noApp = {
  regex: '^@/app(/|$)',
  message: 'The app frame composes features; features and shared code never import it.',
}
const noFeatures = {
  regex: '^@/features(/|$)',
  message: 'Shared code never imports a feature: move what both need into shared code.',
}
const noOtherFeature = (feature) => ({
  regex: `^@/features/(?!${feature}(/|$))`,
  message:
    'A feature never imports another feature: move what both need into an entity or shared code, or let the app frame compose them.',
})
const entityImportsOnly = (entity) => ({
  regex: `^@/(?!(lib|components|stores|locales|test)(/|$)|entities/${entity}(/|$))`,
  message: 'An entity imports only lib, components and stores (and its own folder).',
})
const noEntities = {
  regex: '^@/entities(/|$)',
  message: 'Shared code never imports an entity: entities sit above it.',
}
// A store may name an entity's row type, which leaves nothing behind at run time.
const entityTypesOnly = { ...noEntities, allowTypeImports: true }
const noStores = {
  regex: '^@/stores(/|$)',
  message: 'lib holds infrastructure and reads no store: take the value as an argument.',
}

// no-restricted-imports sees only static imports; this rule applies the same patterns to the
// string given to `import()`.
const dynamicImports = {
  meta: { type: 'problem', schema: [{ type: 'array' }] },
  create(context) {
    const patterns = context.options[0].map((pattern) => ({
      ...pattern,
      test: new RegExp(pattern.regex, 'u'),
    }))
    return {
      ImportExpression(node) {
        const source = node.source
        const path =
          source.type === 'Literal'
            ? source.value
            : source.type === 'TemplateLiteral' && source.expressions.length === 0
              ? source.quasis[0].value.cooked
              : null
        if (typeof path !== 'string') return
        const broken = patterns.find((pattern) => pattern.test.test(path))
        if (broken) context.report({ node: source, message: broken.message })
      },
    }
  },
}

const layer = (files, patterns) => ({
  files,
  plugins: { layers: { rules: { 'dynamic-imports': dynamicImports } } },
  rules: {
    '@typescript-eslint/no-restricted-imports': ['error', { patterns: [fromAlias, ...patterns] }],
    'layers/dynamic-imports': ['error', [fromAlias, ...patterns]],
  },
})

export default tseslint.config(
  { ignores: ['dist', 'src/routeTree.gen.ts'] },
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: {
      ecmaVersion: 2022,
      globals: globals.browser,
    },
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  layer(['src/app/**'], [noRoutes]),
  ...FEATURES.map((feature) =>
    layer([`src/features/${feature}/**`], [noRoutes, noApp, noOtherFeature(feature)]),
  ),
  // The service worker is an entry of its own, built apart from the page: it takes pure rules from
  // features and nothing that draws.
  layer(['src/service-worker/**'], [noRoutes, noApp]),
  {
    files: ['src/service-worker/**'],
    languageOptions: { globals: globals.serviceworker },
  },
  ...ENTITIES.map((entity) => layer([`src/entities/${entity}/**`], [entityImportsOnly(entity)])),
  layer(['src/lib/**'], [noRoutes, noApp, noFeatures, noEntities, noStores]),
  layer(['src/stores/**'], [noRoutes, noApp, noFeatures, entityTypesOnly]),
  layer(
    SHARED.filter((folder) => folder !== 'stores').map((folder) => `src/${folder}/**`),
    [noRoutes, noApp, noFeatures, noEntities],
  ),
  {
    files: ['vite.config.ts', 'vite/**', 'scripts/**/*.{js,mjs}'],
    languageOptions: { globals: globals.node },
  },
)
