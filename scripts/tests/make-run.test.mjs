// `make run` as a person meets it: what it builds, what it prints, and how Ctrl-C ends it. The
// backend and the window are stand-ins; the build step is the real one, with the web app built into
// a folder of the test's own and the program's build configured in another, where ninja lists the
// commands it would run instead of running them. The checkout's builds, which other suites use,
// stay as they are.
import assert from 'node:assert/strict'
import { execFile, spawn } from 'node:child_process'
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, before, describe, test } from 'node:test'
import { fileURLToPath } from 'node:url'
import { freePort } from './free-port.mjs'
import { promisify } from 'node:util'

const root = fileURLToPath(new URL('../..', import.meta.url))
const standIns = fileURLToPath(new URL('./stand-ins/', import.meta.url))
const runLog = join(root, 'build', 'run.log')
// Long enough for a first build on a busy machine; only there so a hang cannot stall the run.
const PATIENCE_MS = 15 * 60_000

// A person's shell: no make of our own around it.
function personEnvironment(extra) {
  const env = { ...process.env, ...extra }
  for (const name of ['MAKEFLAGS', 'MFLAGS', 'MAKELEVEL', 'HOST']) delete env[name]
  return env
}

function makeArguments(folder) {
  return [
    `DESKTOP_BUILD=${join(folder, 'desktop')}`,
    `WEB_DIST=${join(folder, 'dist')}`,
    'CMAKE_BUILD_ARGS=-- -t commands',
  ]
}

/** `make run` in a process group of its own, as a terminal starts it, with its output as one text. */
async function startMakeRun(folder) {
  const port = await freePort()
  const child = spawn('make', ['run', ...makeArguments(folder)], {
    cwd: root,
    detached: true,
    stdio: ['ignore', 'pipe', 'pipe'],
    env: personEnvironment({
      DISPLAY: ':stand-in',
      PORT: String(port),
      TARMELO_RUN_BACKEND: `node ${standIns}backend.mjs`,
      TARMELO_RUN_WINDOW: `node ${standIns}window.mjs`,
    }),
  })
  let output = ''
  const waiters = []
  const collect = (chunk) => {
    output += chunk
    for (const waiter of waiters) if (output.includes(waiter.text)) waiter.resolve()
  }
  child.stdout.on('data', collect)
  child.stderr.on('data', collect)
  const ended = new Promise((resolve) => child.on('close', (code, signal) => resolve({ code, signal })))
  return {
    output: () => output,
    lines: () => output.split('\n').filter(Boolean),
    waitFor: (text) =>
      new Promise((resolve, reject) => {
        if (output.includes(text)) return resolve()
        const timer = setTimeout(() => reject(new Error(`no "${text}" in:\n${output}`)), PATIENCE_MS)
        waiters.push({ text, resolve: () => (clearTimeout(timer), resolve()) })
        ended.then(() => output.includes(text) || reject(new Error(`ended without "${text}":\n${output}`)))
      }),
    // What Ctrl-C does: SIGINT to every process of the terminal's foreground group.
    interrupt: () => process.kill(-child.pid, 'SIGINT'),
    ended,
  }
}

/** Waits until the run's log shows a text (the web build under way, say). */
async function logShows(text) {
  const deadline = Date.now() + PATIENCE_MS
  while (!(existsSync(runLog) && readFileSync(runLog, 'utf8').includes(text))) {
    if (Date.now() > deadline) throw new Error(`the run log never showed "${text}"`)
    await new Promise((resolve) => setTimeout(resolve, 100))
  }
}

const OPEN = 'The Tarmelo window is open. Ctrl-C here stops it and the backend.'

/** The files that the listed build commands write, as paths in the build folder. */
const writtenFiles = (commands) => [...commands.matchAll(/ -o (\S+)/g)].map((m) => m[1])

describe('make run', () => {
  let folder
  let run
  let log

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'tarmelo-make-run-'))
    run = await startMakeRun(folder)
    await run.waitFor(OPEN)
    run.interrupt()
    await run.ended
    log = readFileSync(runLog, 'utf8')
  })
  after(() => rmSync(folder, { recursive: true, force: true }))

  test('builds the web app and the program, and none of the test programs', async () => {
    assert.match(log, /built in/)
    assert.ok(existsSync(join(folder, 'dist', 'index.html')), 'the web app is built')
    const written = writtenFiles(log)
    assert.ok(written.includes('app/tarmelo'), `the program is built:\n${log}`)
    assert.deepEqual(
      written.filter((path) => /^(tests|bench)\//.test(path)),
      [],
    )
    // The same reading finds the test programs in what `make test` builds.
    const { stdout } = await promisify(execFile)(
      'make',
      ['-o', 'build-web', 'build', ...makeArguments(folder)],
      {
        cwd: root,
        env: personEnvironment(),
        maxBuffer: 64 * 1024 * 1024,
      },
    )
    assert.ok(
      writtenFiles(stdout).some((path) => path.startsWith('tests/')),
      stdout,
    )
  })

  test('prints its steps, where the log is, what the backend says and that the window is open', () => {
    const lines = run.lines().map((line) => line.replace(/:\d+$/, ':PORT'))
    assert.deepEqual(lines.slice(0, 4), [
      'Building (the full log is in build/run.log)',
      '[1/2] the web app',
      '[2/2] the desktop program',
      'backend: listening on http://127.0.0.1:PORT',
    ])
    assert.deepEqual(lines.slice(4), [OPEN, 'backend: stopped', 'stopped'])
  })

  test('Ctrl-C stops the backend and ends with "stopped", not with an error of make', () => {
    assert.equal(run.lines().at(-1), 'stopped')
    assert.doesNotMatch(run.output(), /Error|\*\*\*|Interrupt/)
  })

  test('a second run with nothing changed does not build the web app again', async () => {
    const again = await startMakeRun(folder)
    await again.waitFor(OPEN)
    again.interrupt()
    await again.ended
    assert.equal(again.lines().at(-1), 'stopped')
    const second = readFileSync(runLog, 'utf8')
    assert.doesNotMatch(second, /vite build|transforming|built in/)
    assert.match(second, /app\/tarmelo/)
  })

  test('Ctrl-C during the build ends with "stopped" too, before anything starts', async () => {
    // A web app to build again, so there is a build to interrupt.
    rmSync(join(folder, 'dist', 'index.html'))
    const early = await startMakeRun(folder)
    await early.waitFor('[1/2] the web app')
    await logShows('transforming')
    early.interrupt()
    await early.ended
    assert.equal(early.lines().at(-1), 'stopped')
    assert.doesNotMatch(early.output(), /Error|\*\*\*|Interrupt|backend:|window:/)
  })
})
