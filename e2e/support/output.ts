import path from 'node:path'
import { fileURLToPath } from 'node:url'

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..')

/** Where artefacts for a person go: never into the repository's tracked files. */
export function e2eOutputDir(): string {
  return path.join(process.env.TEST_OUTPUT_DIR ?? path.join(repoRoot, 'build', 'test-output'), 'e2e')
}

export function screenshotPath(name: string): string {
  return path.join(e2eOutputDir(), 'screenshots', `${name}.png`)
}
