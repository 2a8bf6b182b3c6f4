// Adds up the JUnit reports of every suite and prints the one closing line.
// Usage: node summarize-junit.mjs RESULTS_DIR [FAILED_SUITE ...]
import { readdirSync, readFileSync } from 'node:fs'
import { basename, join } from 'node:path'

const [dir, ...failedSuites] = process.argv.slice(2)

function countCases(xml) {
  const counts = { passed: 0, failed: 0, skipped: 0 }
  for (const chunk of xml.split(/<testcase\b/).slice(1)) {
    const selfClosing = /^[^>]*\/>/.test(chunk)
    const body = selfClosing ? '' : chunk.slice(0, chunk.indexOf('</testcase>'))
    if (/<(failure|error)\b/.test(body)) counts.failed += 1
    else if (/<skipped\b/.test(body) || /^[^>]*status="(notrun|disabled)"/.test(chunk)) counts.skipped += 1
    else counts.passed += 1
  }
  return counts
}

const total = { passed: 0, failed: 0, skipped: 0 }
const reportedFailures = new Set()
for (const file of readdirSync(dir).filter((f) => f.endsWith('.xml'))) {
  const counts = countCases(readFileSync(join(dir, file), 'utf8'))
  const suite = basename(file, '.xml')
  console.log(`${suite}: ${counts.passed} passed, ${counts.failed} failed, ${counts.skipped} skipped`)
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
