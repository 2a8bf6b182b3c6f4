// `npm run bench`: every benchmark of the repository and the command that runs it. The workspaces'
// `bench:*` scripts and the desktop tree's bench/ scripts are read where they are declared, so the
// list cannot fall behind them.
import { readdirSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'

const root = fileURLToPath(new URL('..', import.meta.url))
const read = (file) => JSON.parse(readFileSync(join(root, file), 'utf8'))

const rows = []
for (const workspace of read('package.json').workspaces) {
  const { scripts = {} } = read(join(workspace, 'package.json'))
  for (const [name, command] of Object.entries(scripts)) {
    if (name.startsWith('bench:')) rows.push([`npm run -w ${workspace} ${name}`, command])
  }
}
for (const file of readdirSync(join(root, 'desktop', 'bench')).sort()) {
  rows.push([`desktop/bench/${file}`, 'after `make build`'])
}

const width = Math.max(...rows.map(([run]) => run.length))
for (const [run, what] of rows) console.log(`${run.padEnd(width)}  ${what}`)
