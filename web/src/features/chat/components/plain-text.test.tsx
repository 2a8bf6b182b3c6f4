import { render } from '@testing-library/react'
import { describe, expect, it } from 'vitest'
import { MessageContent } from './MessageContent'
import { isPlainText } from './plain-text'

const htmlOf = (content: string) => render(<MessageContent content={content} />).container.innerHTML
// A second, escaped paragraph makes the same text take the markdown path; it is cut off again.
const markdownOf = (content: string) =>
  htmlOf(`${content}\n\n\\`)
    .replace(/\n?<p>\\<\/p><\/div>$/, '</div>')
    .replace(/ dir="\w+"/, '')
const drawnOf = (content: string) => htmlOf(content).replace(/ dir="\w+"/, '')

describe('plain messages drawn without parsing', () => {
  it.each([
    'Hello world',
    'Message 12 words to read in the list words to read in the list ',
    'Ready? Yes, at 5 pm (or 6) - see you/us, 100% sure!',
    'It\'s "done".',
    'مرحبا بالعالم',
    'Version 2.5 ships',
  ])('%j is drawn as markdown draws it', (content) => {
    expect(isPlainText(content)).toBe(true)
    expect(drawnOf(content)).toBe(markdownOf(content))
  })

  it.each([
    ['a list', '1. first'],
    ['a list with a bracket', '2) second'],
    ['a dash list', '- item'],
    ['code by indent', '    code'],
    ['a heading', '# Title'],
    ['emphasis', 'a *b* c'],
    ['an address', 'see www.example.com now'],
    ['a link', 'https://example.com'],
    ['a mention', 'hi @bob'],
    ['markup', 'a <b>b</b>'],
    ['an entity', 'a &amp; b'],
    ['two lines', 'one\ntwo'],
    ['a table', 'a | b'],
    ['strike', '~~gone~~'],
  ])('%s takes the markdown path', (_, content) => {
    expect(isPlainText(content)).toBe(false)
  })
})
