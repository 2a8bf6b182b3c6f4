import { describe, expect, it } from 'vitest'
import { i18n } from '@/lib/i18n'
import type { Message } from '@/features/chat/api/chat-types'
import {
  buildListItems,
  FIRST_ITEM_INDEX,
  nextFirstItemIndex,
  rowsToDraw,
  type ListItem,
} from './message-list-items'
import { dateSeparatorText } from './message-times'

const ME = 'me'
const message = (id: string, user: string, at: string): Message => ({
  id,
  channel_id: 'c',
  user_id: user,
  content: id,
  parent_message_id: null,
  message_type: 'user',
  // Local times, so the day boundaries are the reader's.
  created_at: new Date(at).toISOString(),
  updated_at: null,
  deleted_at: null,
  kb_profiles: null,
  kb_message_attachments: [],
})

/** A row as a short text: "D:<day>", "U:<count>", or the message id with "+" when grouped. */
const shape = (items: ListItem[]) =>
  items.map((item) =>
    item.type === 'date-separator'
      ? `D:${item.date.getDate()}`
      : item.type === 'unread-separator'
        ? `U:${item.count}`
        : `${item.key}${item.grouped ? '+' : ''}`,
  )

const a1 = message('a1', 'ann', '2026-03-01T10:00')
const a2 = message('a2', 'ann', '2026-03-01T10:05')
const m3 = message('m3', ME, '2026-03-01T10:06')
const a4 = message('a4', 'ann', '2026-03-02T09:00')
const b5 = message('b5', 'bob', '2026-03-02T09:01')
const a6 = message('a6', 'ann', '2026-03-02T09:02')

describe('conversation rows', () => {
  it.each<[string, Message[], string | null, string[]]>([
    ['nothing held: no rows', [], null, []],
    ['one author in a day: grouped under the first', [a1, a2], null, ['D:1', 'a1', 'a2+']],
    [
      'a new day: a date line, and the first message after it stands alone',
      [a1, a2, a4],
      null,
      ['D:1', 'a1', 'a2+', 'D:2', 'a4'],
    ],
    ['another author breaks the group', [a4, b5, a6], null, ['D:2', 'a4', 'b5', 'a6']],
    ['no read time: no unread line', [a1, a2, a4], null, ['D:1', 'a1', 'a2+', 'D:2', 'a4']],
    [
      'unread line before the first newer message by someone else, counting all of them',
      [a1, a2, m3, a4, b5],
      '2026-03-01T10:01',
      ['D:1', 'a1', 'U:3', 'a2', 'm3', 'D:2', 'a4', 'b5'],
    ],
    [
      'the unread line comes after the date line of its day',
      [a1, a4, b5],
      '2026-03-01T12:00',
      ['D:1', 'a1', 'D:2', 'U:2', 'a4', 'b5'],
    ],
    ["the reader's own newer messages are not unread", [a1, m3], '2026-03-01T10:01', ['D:1', 'a1', 'm3']],
    ['everything read: no unread line', [a1, a2], '2026-03-05T00:00', ['D:1', 'a1', 'a2+']],
  ])('%s', (_, messages, lastReadAt, expected) => {
    const readAt = lastReadAt ? new Date(lastReadAt).toISOString() : null
    expect(shape(buildListItems(messages, readAt, ME))).toEqual(expected)
  })

  it('keys each row by its separator or message, so the list keeps every row it already drew', () => {
    const items = buildListItems([a1, a4, b5], new Date('2026-03-01T12:00').toISOString(), ME)
    expect(items.map((item) => item.key)).toEqual([
      `date-${new Date(a1.created_at).toDateString()}`,
      'a1',
      `date-${new Date(a4.created_at).toDateString()}`,
      'unread-separator',
      'a4',
      'b5',
    ])
  })
})

describe('first index of the virtual list', () => {
  const rows = (messages: Message[], lastReadAt: string | null = null) =>
    buildListItems(messages, lastReadAt ? new Date(lastReadAt).toISOString() : null, ME)

  it.each<[string, ListItem[], ListItem[], number]>([
    ['nothing held before: unchanged', [], rows([a1, a2]), 0],
    ['a message appended below: unchanged', rows([a4, b5]), rows([a4, b5, a6]), 0],
    ['a new day appended below: unchanged', rows([a1, a2]), rows([a1, a2, a4]), 0],
    [
      'older messages of the same day: their count (the date line moves up)',
      rows([a2, m3]),
      rows([a1, a2, m3]),
      1,
    ],
    [
      'older messages of another day: the messages and their date line',
      rows([a4, b5]),
      rows([a1, a2, a4, b5]),
      3,
    ],
    [
      'older read messages push the unread line down: only the messages count',
      rows([a2, m3], '2026-03-01T10:01'),
      rows([a1, a2, m3], '2026-03-01T10:01'),
      1,
    ],
    ['a message removed in the middle: unchanged', rows([a4, b5, a6]), rows([a4, a6]), 0],
    ['the first message removed: unchanged', rows([a4, b5, a6]), rows([b5, a6]), 0],
    ['older and newer at once: only the rows above count', rows([a4, b5]), rows([a2, a4, b5, a6]), 2],
  ])('%s', (_, before, after, dropped) => {
    expect(FIRST_ITEM_INDEX - nextFirstItemIndex(before, after, FIRST_ITEM_INDEX)).toBe(dropped)
  })

  it('keeps every row already drawn at its index after older rows arrive', () => {
    const before = rows([a4, b5, a6])
    const after = rows([a1, a2, m3, a4, b5, a6])
    const first = nextFirstItemIndex(before, after, FIRST_ITEM_INDEX)
    const indexOf = (items: ListItem[], start: number, key: string) =>
      start + items.findIndex((item) => item.key === key)
    for (const key of ['a4', 'b5', 'a6'])
      expect(indexOf(after, first, key)).toBe(indexOf(before, FIRST_ITEM_INDEX, key))
  })
})

describe('rows drawn while older messages may come', () => {
  const drawn = (messages: Message[], olderToCome: boolean, lastReadAt: string | null = null) =>
    rowsToDraw(
      buildListItems(messages, lastReadAt ? new Date(lastReadAt).toISOString() : null, ME),
      olderToCome,
    )

  it.each<[string, Message[], boolean, string | null, string[]]>([
    ['the beginning held: every row', [a1, a2, a4], false, null, ['D:1', 'a1', 'a2+', 'D:2', 'a4']],
    [
      'older to come: the oldest message only groups the next one, and its date line waits',
      [a1, a2, a4],
      true,
      null,
      ['a2+', 'D:2', 'a4'],
    ],
    [
      'older to come across a day: the next day keeps its line',
      [a2, a4, b5],
      true,
      null,
      ['D:2', 'a4', 'b5'],
    ],
    [
      'the oldest message was the first unread: the unread line stays at the top',
      [a2, m3, a4],
      true,
      '2026-03-01T10:01',
      ['U:2', 'm3', 'D:2', 'a4'],
    ],
    [
      'the unread line at the top comes after the date line',
      [a2, a4, b5],
      true,
      '2026-03-01T10:01',
      ['D:2', 'U:3', 'a4', 'b5'],
    ],
    ['a lone message held is drawn', [a4], true, null, ['D:2', 'a4']],
  ])('%s', (_, messages, olderToCome, lastReadAt, expected) => {
    expect(shape(drawn(messages, olderToCome, lastReadAt))).toEqual(expected)
  })

  // Older pages, then the last one that holds the beginning: every row drawn before stays the same
  // row at the same index, so nothing in view moves or changes its look.
  it.each<[string, Message[], Message[], boolean]>([
    ['an older page of the same author and day', [a2, m3, a4], [a1, a2, m3, a4], true],
    ['an older page across a day', [a4, b5, a6], [a1, a2, a4, b5, a6], true],
    ['the beginning reached', [a2, m3, a4], [a1, a2, m3, a4], false],
    ['the beginning reached with an empty page', [a1, a2, a4], [a1, a2, a4], false],
  ])('%s: no drawn row changes', (_, held, more, olderToCome) => {
    const before = drawn(held, true)
    const after = drawn(more, olderToCome)
    const first = nextFirstItemIndex(before, after, FIRST_ITEM_INDEX)
    before.forEach((row, i) => {
      expect(after[FIRST_ITEM_INDEX + i - first]).toEqual(row)
    })
  })
})

describe('date line text', () => {
  const now = new Date()
  const daysAgo = (n: number) => new Date(now.getFullYear(), now.getMonth(), now.getDate() - n, 12)
  it.each<[string, Date, string, string]>([
    ['today', daysAgo(0), 'en', 'Today'],
    ['yesterday', daysAgo(1), 'en', 'Yesterday'],
    ['yesterday in Arabic', daysAgo(1), 'ar', 'أمس'],
    ['an older day, written out', new Date(2026, 2, 1, 12), 'en', 'March 1, 2026'],
    ['an older day in French', new Date(2026, 2, 1, 12), 'fr', 'mars 1, 2026'],
  ])('%s', async (_, date, language, expected) => {
    if (language !== 'en')
      i18n.addResourceBundle(
        language,
        'translation',
        (await import(`@/locales/${language}/translation.ts`)).translation,
      )
    const t = i18n.getFixedT(language)
    expect(dateSeparatorText(date, t, language)).toBe(expected)
  })
})
