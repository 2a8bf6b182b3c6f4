// The repository's gates, each one a test case of "$TEST_RESULTS_DIR/gates.xml": the type check and
// the lint of every npm workspace, the one formatter configuration over the whole tree, and
// clang-format over the C++ tree. A failing gate names its first offending files.
// Usage: node scripts/gates.mjs [GATE_NAME ...]   (default: every gate)
import { spawn } from 'node:child_process'
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs'
import { availableParallelism } from 'node:os'
import { join, relative } from 'node:path'
import { fileURLToPath } from 'node:url'

const root = fileURLToPath(new URL('..', import.meta.url))
const resultsDir = process.env.TEST_RESULTS_DIR ?? join(root, 'build', 'test-results')
const logDir = join(process.env.TEST_OUTPUT_DIR ?? join(root, 'build', 'test-output'), 'gates')
const bin = (name) => join(root, 'node_modules', '.bin', name)
const SHOWN_FILES = 5

// Each reader picks the offending files out of a tool's report, as paths from the repository root.
const offenders = {
  tsc: (output, cwd) =>
    matches(output, /^([^\s(:][^(:]*?)(?:\(\d+,\d+\)|:\d+:\d+)[: -]+error TS/gm).map((f) =>
      relative(root, join(cwd, f)),
    ),
  eslint: (output) => matches(output, /^(\/\S.*)$/gm).map((f) => relative(root, f)),
  prettier: (output) => matches(output, /^\[warn\] (?!Code style issues)(.+)$/gm),
  clangFormat: (output) => matches(output, /^(.+?):\d+:\d+: (?:error|warning):/gm),
}

function matches(text, pattern) {
  return [...new Set([...text.matchAll(pattern)].map((m) => m[1].trim()))]
}

function workspaceGates() {
  const { workspaces } = JSON.parse(readFileSync(join(root, 'package.json'), 'utf8'))
  return workspaces.flatMap((workspace) => {
    const { scripts = {} } = JSON.parse(readFileSync(join(root, workspace, 'package.json'), 'utf8'))
    const cwd = join(root, workspace)
    return [
      ['typecheck', offenders.tsc],
      ['lint', offenders.eslint],
    ].map(([script, read]) => ({
      name: `${script} ${workspace}`,
      missing: scripts[script] ? undefined : `the workspace ${workspace} has no "${script}" script`,
      command: ['npm', 'run', '--silent', script],
      cwd,
      read: (output) => read(output, cwd),
    }))
  })
}

function cppSources() {
  return readdirSync(join(root, 'desktop'), { recursive: true })
    .filter((file) => /\.(cpp|cc|h|hpp)$/.test(file))
    .map((file) => join('desktop', file))
    .sort()
}

const gates = [
  ...workspaceGates(),
  {
    name: 'prettier',
    // The cache keys on each file's content and the options, so a second run reads only what changed.
    command: [bin('prettier'), '--check', '--cache', '--cache-strategy', 'content', '.'],
    cwd: root,
    read: offenders.prettier,
  },
  {
    name: 'clang-format',
    command: ['clang-format', '--dry-run', '--Werror', ...cppSources()],
    cwd: root,
    read: offenders.clangFormat,
  },
]

function run({ command, cwd }) {
  return new Promise((resolve) => {
    // Plain text: some tools colour their report whenever FORCE_COLOR is set at all.
    const { FORCE_COLOR: _colour, ...env } = process.env
    const child = spawn(command[0], command.slice(1), { cwd, env: { ...env, NO_COLOR: '1' } })
    let output = ''
    child.stdout.on('data', (chunk) => (output += chunk))
    child.stderr.on('data', (chunk) => (output += chunk))
    child.on('error', (error) => resolve({ status: 127, output: `${output}${error.message}\n` }))
    child.on('close', (status, signal) => resolve({ status: status ?? 128, output, signal }))
  })
}

async function check(gate) {
  const started = Date.now()
  if (gate.missing) return { gate, seconds: 0, failure: gate.missing, output: '' }
  const { status, output } = await run(gate)
  const seconds = (Date.now() - started) / 1000
  writeFileSync(join(logDir, `${gate.name.replace(/\W+/g, '-')}.log`), output)
  if (status === 0) return { gate, seconds }
  const files = gate.read(output)
  const shown = files.slice(0, SHOWN_FILES).join(', ')
  const more = files.length > SHOWN_FILES ? ` and ${files.length - SHOWN_FILES} more` : ''
  const failure = files.length
    ? `${files.length} file${files.length === 1 ? '' : 's'}: ${shown}${more}`
    : `exit status ${status}`
  return { gate, seconds, failure, output }
}

const escapeXml = (text) =>
  text
    .replace(/[^\t\n\r\x20-\uD7FF\uE000-\uFFFD]/gu, '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')

function junit(results) {
  const cases = results.map(({ gate, seconds, failure, output }) => {
    const head = `  <testcase classname="gates" name="${escapeXml(gate.name)}" time="${seconds.toFixed(1)}"`
    if (!failure) return `${head}/>`
    const details = output.split('\n').slice(-80).join('\n')
    return `${head}>\n    <failure message="${escapeXml(failure)}">${escapeXml(details)}</failure>\n  </testcase>`
  })
  const failures = results.filter((r) => r.failure).length
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<testsuites><testsuite name="gates" tests="${results.length}" failures="${failures}">`,
    ...cases,
    '</testsuite></testsuites>',
    '',
  ].join('\n')
}

// The gates are independent; a few at a time keeps a shared machine usable.
async function checkAll(selected, parallel) {
  const results = []
  const queue = [...selected]
  const worker = async () => {
    for (let gate = queue.shift(); gate; gate = queue.shift()) {
      const result = await check(gate)
      results.push(result)
      const verdict = result.failure ? `failed: ${result.failure}` : 'passed'
      console.log(`${gate.name}: ${verdict} (${result.seconds.toFixed(1)} s)`)
      if (result.failure && result.output) console.log(result.output.trimEnd())
    }
  }
  await Promise.all(Array.from({ length: parallel }, worker))
  return selected.map((gate) => results.find((r) => r.gate === gate))
}

const wanted = process.argv.slice(2)
const unknown = wanted.filter((name) => !gates.some((gate) => gate.name === name))
if (unknown.length) {
  console.error(
    `gates: no gate named ${unknown.join(', ')}; the gates are: ${gates.map((g) => g.name).join(', ')}`,
  )
  process.exit(2)
}
mkdirSync(resultsDir, { recursive: true })
mkdirSync(logDir, { recursive: true })
const selected = wanted.length ? gates.filter((gate) => wanted.includes(gate.name)) : gates
const results = await checkAll(selected, Math.min(3, availableParallelism()))
writeFileSync(join(resultsDir, 'gates.xml'), junit(results))
process.exit(results.some((r) => r.failure) ? 1 : 0)
