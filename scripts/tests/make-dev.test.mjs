// `make dev` as a person meets it: a development build of the program configured for the web app's
// development server, that server answering, and Ctrl-C ending everything with "stopped". The
// backend and the window are stand-ins; the program's build is configured in a folder of the
// test's own, where ninja lists the commands it would run instead of running them.
import assert from 'node:assert/strict'
import { spawn } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, before, describe, test } from 'node:test'
import { fileURLToPath } from 'node:url'
import { freePort } from './free-port.mjs'

const root = fileURLToPath(new URL('../..', import.meta.url))
const standIns = fileURLToPath(new URL('./stand-ins/', import.meta.url))
// Long enough for a first configure on a busy machine; only there so a hang cannot stall the run.
const PATIENCE_MS = 10 * 60_000

describe('make dev', () => {
  let folder
  let devUrl
  let output = ''
  let page
  let ended

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'tarmelo-make-dev-'))
    const devPort = await freePort()
    devUrl = `http://127.0.0.1:${devPort}`
    const env = {
      ...process.env,
      DISPLAY: ':stand-in',
      PORT: String(await freePort()),
      TARMELO_DEV_PORT: String(devPort),
      DESKTOP_DEV_BUILD: join(folder, 'desktop-dev'),
      TARMELO_DEV_BACKEND: `node ${standIns}backend.mjs`,
      TARMELO_DEV_WINDOW: `node ${standIns}window.mjs`,
    }
    for (const name of ['MAKEFLAGS', 'MFLAGS', 'MAKELEVEL', 'HOST']) delete env[name]
    const child = spawn('make', ['dev', 'CMAKE_BUILD_ARGS=-- -t commands'], {
      cwd: root,
      detached: true,
      stdio: ['ignore', 'pipe', 'pipe'],
      env,
    })
    ended = new Promise((resolve) => child.on('close', (code) => resolve(code)))
    await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no window in:\n${output}`)), PATIENCE_MS)
      const collect = (chunk) => {
        output += chunk
        if (output.includes('window: open')) resolve(clearTimeout(timer))
      }
      child.stdout.on('data', collect)
      child.stderr.on('data', collect)
      ended.then(() => reject(new Error(`ended before the window opened:\n${output}`)))
    })
    page = await fetch(devUrl).then((response) => response.text())
    // What Ctrl-C does: SIGINT to every process of the terminal's foreground group.
    process.kill(-child.pid, 'SIGINT')
    await ended
  })
  after(() => rmSync(folder, { recursive: true, force: true }))

  test('builds only a development program that loads the development server', () => {
    const cache = readFileSync(join(folder, 'desktop-dev', 'CMakeCache.txt'), 'utf8')
    assert.match(cache, /^TARMELO_DEV_BUILD:BOOL=ON$/m)
    assert.ok(cache.includes(`TARMELO_DEV_URL:STRING=${devUrl}\n`), 'the window loads the server')
    const log = readFileSync(join(root, 'build', 'dev.log'), 'utf8')
    const written = [...log.matchAll(/ -o (\S+)/g)].map((m) => m[1])
    assert.ok(written.includes('app/tarmelo'), log)
    assert.deepEqual(
      written.filter((path) => path.startsWith('tests/')),
      [],
    )
  })

  test("the window's address is the web app's development server", () => {
    assert.match(page, /\/src\/main\.tsx/)
  })

  test('prints the steps and the address, and Ctrl-C ends everything with "stopped"', () => {
    const lines = output.split('\n').filter(Boolean)
    assert.deepEqual(
      lines.map((line) => line.replace(/:\d+/g, ':PORT')),
      [
        'Building the development program (the full log is in build/dev.log)',
        'backend: listening on http://127.0.0.1:PORT',
        "The web app's development server: http://127.0.0.1:PORT (changes show in the window as you save)",
        'window: open',
        'backend: stopped',
        'stopped',
      ],
    )
    assert.doesNotMatch(output, /Error|\*\*\*|Interrupt/)
  })
})
