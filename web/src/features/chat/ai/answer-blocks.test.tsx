import { act, render } from '@testing-library/react'
import { renderToStaticMarkup } from 'react-dom/server'
import ReactMarkdown from 'react-markdown'
import remarkGfm from 'remark-gfm'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { chatMarkdownComponents } from '@/features/chat/components/MessageContent'
import { AnswerBlocksView, AnswerMarkdown } from './AnswerMarkdown'
import { answerBlocks, type AnswerBlocks } from './answer-blocks'

const html = (text: string) =>
  renderToStaticMarkup(
    <ReactMarkdown remarkPlugins={[remarkGfm]} components={chatMarkdownComponents}>
      {text}
    </ReactMarkdown>,
  ).replace(/\n/g, '')

const drawn = (b: AnswerBlocks) => renderToStaticMarkup(<AnswerBlocksView blocks={b} />).replace(/\n/g, '')

const answers: [string, string][] = [
  [
    'headings, lists and a paragraph',
    '## Launch\nTwo columns.\n\n### Overdue (2)\n- one\n- two\n\nAll *fine*.\n',
  ],
  [
    'a line that starts like a heading',
    'Intro text\n#hashtag stays in the paragraph\n# Then a heading\nbody\n',
  ],
  ['a table after a paragraph', 'Here:\n| a | b |\n|---|---|\n| 1 | 2 |\n\nAfter.\n'],
  [
    'a long tight list with nested and lazy lines',
    '### Tasks\n- one (in *Doing*)\n- two\nlazy two\n- three\n  - nested a\n  - nested b\n- four\n### After\ntext\n',
  ],
  [
    'an ordered list from 3 and a list of another bullet',
    '3. three\n4. four\n5. five\n* other\n* bullet\n\nEnd.\n',
  ],
  ['a tight list that turns loose late', '- a\n- b\n- c\n\n- d\n- e\n\nEnd.\n'],
  ['a list whose item grows a paragraph', '- a\n- b\n- c\n\n  more of c\n\nEnd.\n'],
  ['a task list', '- [ ] open\n- [x] done\n- plain\n\nEnd.\n'],
  ['a setext heading', 'Title\nmore title\n===\n\nText under it.\n'],
  ['a loose list', '- one\n\n- two\n\n  still two\n\nNext paragraph.\n'],
  ['a fenced block with blank lines', 'Code:\n\n```ts\nconst a = 1\n\n# not a heading\n```\n\nDone.\n'],
  ['a quote with a lazy line', '> quoted\nlazy line\n\n---\nend\n'],
  [
    'a reference used before its definition',
    'See [the docs][d].\n\nMore text.\n\n[d]: https://example.test/docs\n',
  ],
  ['a footnote', 'A claim[^1].\n\nMore.\n\n[^1]: The source.\n'],
]

describe('a streamed answer cut into blocks', () => {
  it.each(answers)('draws %s as the whole answer would, at every length', (_name, answer) => {
    let blocks: AnswerBlocks | undefined
    for (let n = 1; n <= answer.length; n++) {
      const before = blocks
      blocks = answerBlocks(answer.slice(0, n), before)
      expect(drawn(blocks), `after ${n} characters`).toBe(html(answer.slice(0, n)))
      // What was finished stays finished, unchanged.
      if (before && !blocks.whole) expect(blocks.done.slice(0, before.done.length)).toEqual(before.done)
    }
  })

  it('leaves open only the blocks the coming lines may still change', () => {
    const answer = answers[0]![1] + '\nClosing words\nand more\n'
    let blocks: AnswerBlocks | undefined
    for (const piece of answer.match(/[\s\S]{1,7}/g)!)
      blocks = answerBlocks((blocks?.text ?? '') + piece, blocks)
    expect(blocks).toMatchObject({
      whole: false,
      done: [
        '## Launch',
        'Two columns.',
        '### Overdue (2)',
        { ordered: false, start: null, items: ['- one', '- two'] },
        'All *fine*.',
      ],
    })
    expect(answer.slice(blocks!.tailStart)).toBe('Closing words\nand more\n')
  })

  it('starts again for a text that did not grow from the last one', () => {
    const first = answerBlocks('# One\n\nfirst answer\n\nmore\n')
    expect(answerBlocks('Another answer', first)).toMatchObject({
      text: 'Another answer',
      done: [],
      tailStart: 0,
      whole: false,
    })
  })
})

const drawnTexts: string[] = []
vi.mock('react-markdown', async (original) => {
  const real = await original<typeof import('react-markdown')>()
  return {
    ...real,
    default: (props: Parameters<typeof real.default>[0]) => {
      drawnTexts.push(String(props.children))
      return real.default(props)
    },
  }
})

describe('AnswerMarkdown while an answer streams', () => {
  beforeEach(() => {
    drawnTexts.length = 0
  })
  const nextFrame = () => act(() => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined))))

  it('draws each finished block once and only the growing one again', async () => {
    const steps = [
      '## Launch\n\nfirst part\nof it',
      ' and more\n\n- an item\n- another\n\n',
      'last ',
      'words\n',
      'and the end\n',
    ]
    let text = steps[0]!
    const { container, rerender } = render(<AnswerMarkdown text={text} />)
    await nextFrame()
    for (const more of steps.slice(1)) {
      text += more
      rerender(<AnswerMarkdown text={text} />)
      await nextFrame()
    }
    expect(container.querySelectorAll('h2, li')).toHaveLength(3)
    const draws = (block: string) => drawnTexts.filter((t) => t === block).length
    expect(draws('## Launch')).toBe(1)
    expect(draws('- an item')).toBe(1)
    expect(draws('- another')).toBe(1)
    expect(drawnTexts.filter((t) => t.includes('## Launch'))).toHaveLength(2)
    expect(drawnTexts.at(-1)).toBe('last words\nand the end\n')
  })

  it('draws user text as text and drops unsafe links, block by block', async () => {
    const { container } = render(
      <AnswerMarkdown
        text={'<b>bold?</b>\n\n[click](javascript:alert(1))\n\n![x](https://elsewhere.test/p.png)\n'}
      />,
    )
    await nextFrame()
    expect(container.querySelector('b')).toBeNull()
    expect(container.querySelector('a[href^="javascript"]')).toBeNull()
    expect(container.querySelector('img')).toBeNull()
    expect(container.querySelector('a[href="https://elsewhere.test/p.png"]')).not.toBeNull()
  })
})
