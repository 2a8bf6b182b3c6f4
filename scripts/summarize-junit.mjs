// Adds up the JUnit reports of every suite, names each failing case with the first line of its
// message, and prints the one closing line.
// Usage: node summarize-junit.mjs RESULTS_DIR [FAILED_SUITE ...]
import { readdirSync, readFileSync } from 'node:fs'
import { basename, join } from 'node:path'

const [dir, ...failedSuites] = process.argv.slice(2)
const SHOWN_FAILURES = 20

const unescapeXml = (text) =>
  text
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&#(\d+);/g, (_, code) => String.fromCodePoint(Number(code)))
    .replace(/&amp;/g, '&')

const attribute = (tag, name) => {
  const value = new RegExp(`\\s${name}="([^"]*)"`).exec(tag)?.[1]
  return value === undefined ? undefined : unescapeXml(value)
}

function readCases(xml) {
  const counts = { passed: 0, failed: 0, skipped: 0 }
  const failures = []
  for (const chunk of xml.split(/<testcase\b/).slice(1)) {
    // Up to the tag's end, past any '>' inside a quoted attribute.
    const tag = /^(?:[^>"]|"[^"]*")*>/.exec(chunk)?.[0] ?? chunk
    const selfClosing = tag.endsWith('/>')
    const body = selfClosing ? '' : chunk.slice(tag.length, chunk.indexOf('</testcase>'))
    const failure = /<(failure|error)\b[^>]*>?/.exec(body)
    if (failure) {
      counts.failed += 1
      const name = [attribute(tag, 'classname'), attribute(tag, 'name')].filter(Boolean).join(' › ')
      const message = attribute(failure[0], 'message')?.split('\n')[0].trim()
      failures.push(message ? `${name}: ${message}` : name)
    } else if (/<skipped\b/.test(body) || /\sstatus="(notrun|disabled)"/.test(tag)) counts.skipped += 1
    else counts.passed += 1
  }
  return { counts, failures }
}

const total = { passed: 0, failed: 0, skipped: 0 }
const reportedFailures = new Set()
const reports = readdirSync(dir)
  .filter((f) => f.endsWith('.xml'))
  .sort()
for (const file of reports) {
  const { counts, failures } = readCases(readFileSync(join(dir, file), 'utf8'))
  const suite = basename(file, '.xml')
  console.log(`${suite}: ${counts.passed} passed, ${counts.failed} failed, ${counts.skipped} skipped`)
  for (const failure of failures.slice(0, SHOWN_FAILURES)) console.log(`  failed: ${failure}`)
  if (failures.length > SHOWN_FAILURES) console.log(`  ... and ${failures.length - SHOWN_FAILURES} more`)
  if (counts.failed > 0) reportedFailures.add(suite)
  total.passed += counts.passed
  total.failed += counts.failed
  total.skipped += counts.skipped
}
for (const suite of failedSuites) {
  if (!reportedFailures.has(suite)) {
    console.log(`${suite}: the suite failed outside its test cases`)
    total.failed += 1
  }
}
console.log(`${total.passed} passed, ${total.failed} failed, ${total.skipped} skipped`)
process.exit(total.failed > 0 ? 1 : 0)
