// Writes src/routeTree.gen.ts from the route files, as the router plugin does on build, so that
// the type checker can run without a build first.
import { fileURLToPath } from 'node:url'
import { Generator, getConfig } from '@tanstack/router-generator'

const root = fileURLToPath(new URL('..', import.meta.url))
const config = getConfig(
  { target: 'react', routesDirectory: './src/routes', generatedRouteTree: './src/routeTree.gen.ts' },
  root,
)
await new Generator({ config, root }).run()
