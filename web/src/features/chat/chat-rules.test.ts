import { describe, expect, it } from 'vitest'
import { i18n } from '@/lib/i18n'
import type { Message, MessagePage } from '@/features/chat/api/chat-types'
import { groupConversationName } from '@/features/chat/api/conversation-name'
import {
  appendMessage,
  messagesInOrder,
  patchMessage,
  removeMessage,
  type MessagePages,
} from '@/features/chat/api/message-pages'
import { draftAfterSend } from '@/features/chat/composer/draft-store'
import { insertLink, toggleBold, toggleQuote } from '@/features/chat/composer/formatting'
import {
  CHANNEL_MENTION,
  filterMentionCandidates,
  mentionHandle,
  parseMentions,
} from '@/features/chat/composer/mentions'
import { filterSlashCommands } from '@/features/chat/composer/slash-commands'
import {
  followTrigger,
  insertTrigger,
  moveSelection,
  openedTrigger,
  replaceTrigger,
} from '@/features/chat/composer/trigger-menu'
import { pickImages, qualitySteps, scaledSize } from '@/features/chat/images/image-limits'

describe('mentions', () => {
  it.each([
    [
      '@bob hi',
      [
        ['mention', '@bob'],
        ['text', ' hi'],
      ],
    ],
    ['mail bob@example.com', [['text', 'mail bob@example.com']]],
    [
      'hi @ann_2, @channel',
      [
        ['text', 'hi '],
        ['mention', '@ann_2'],
        ['text', ', '],
        ['mention', '@channel'],
      ],
    ],
    [
      'a\n@bob',
      [
        ['text', 'a\n'],
        ['mention', '@bob'],
      ],
    ],
    ['@', [['text', '@']]],
  ])('%j splits into %j', (text, expected) => {
    expect(parseMentions(text).map((s) => [s.type, s.content])).toEqual(expected)
  })

  const people = [
    { id: '1', full_name: 'Ada Lovelace', username: 'ada', avatar_url: null },
    { id: '2', full_name: 'Bea Two Words', username: null, avatar_url: null },
  ]
  it.each([
    { filter: '', channel: true, ids: ['__channel__', '1', '2'] },
    { filter: 'cha', channel: true, ids: ['__channel__'] },
    { filter: 'LOVE', channel: true, ids: ['1'] },
    { filter: '', channel: false, ids: ['1', '2'] },
  ])('filter $filter (channel-wide offered: $channel) shows $ids', ({ filter, channel, ids }) => {
    expect(filterMentionCandidates(people, filter, channel).map((c) => c.id)).toEqual(ids)
  })

  it('writes the username, else the full name with blanks as "_", else "user"', () => {
    expect(people.map(mentionHandle)).toEqual(['ada', 'Bea_Two_Words'])
    expect(mentionHandle({ id: 'x', full_name: null, username: null, avatar_url: null })).toBe('user')
    expect(mentionHandle(CHANNEL_MENTION)).toBe('channel')
  })
})

describe('slash and mention menus', () => {
  it.each([
    ['/', 1, 1],
    ['a /', 3, 3],
    ['a/', 2, null],
    ['x\n/', 3, 3],
  ])('%j with the caret at %i opens at %j', (text, caret, start) => {
    expect(openedTrigger(text, caret, '/')).toBe(start)
  })

  it('follows the filter and closes on a blank, a removed trigger or a caret before it', () => {
    expect(followTrigger('/bo', 3, 1, '/')).toEqual({ start: 1, filter: 'bo' })
    expect(followTrigger('/bo ', 4, 1, '/')).toBeNull()
    expect(followTrigger('bo', 2, 1, '/')).toBeNull()
    expect(followTrigger('/bo', 0, 1, '/')).toBeNull()
  })

  it('typing "/bo" and choosing gives "**bold**" with the caret after it', () => {
    const [command] = filterSlashCommands('bo')
    expect(command?.id).toBe('bold')
    expect(replaceTrigger('hi /bo!', { start: 4, filter: 'bo' }, command!.insert)).toEqual({
      text: 'hi **bold**!',
      caret: 11,
    })
  })

  it('finds a command by its label in the user’s language as well as by its English label', () => {
    const french = (command: { id: string; label: string }) =>
      command.id === 'bold' ? 'Gras' : command.label
    expect(filterSlashCommands('gras', french).map((c) => c.id)).toEqual(['bold'])
    expect(filterSlashCommands('bol', french).map((c) => c.id)).toEqual(['bold'])
  })

  it('the buttons put a blank before the trigger after a word', () => {
    expect(insertTrigger('hi', 2, '@')).toEqual({ text: 'hi @', caret: 4 })
    expect(insertTrigger('hi ', 3, '/')).toEqual({ text: 'hi /', caret: 4 })
  })

  it('moves the selection over the shown rows only, wrapping', () => {
    expect(moveSelection(9, 1, 10)).toBe(0)
    expect(moveSelection(0, -1, 10)).toBe(9)
    expect(moveSelection(0, 1, 0)).toBe(0)
  })
})

describe('the draft after a send', () => {
  it.each([
    ['still the sent text', 'hello', 'hello', ''],
    ['the sent text and more typed after it', 'hello and more', 'hello', 'and more'],
    ['more typed on a new line', 'hello\nnext', 'hello', 'next'],
    ['the sent part changed', 'hullo and more', 'hello', 'hullo and more'],
    ['everything cleared and new text typed', 'other', 'hello', 'other'],
    ['pictures only sent, text typed since', 'caption', '', 'caption'],
  ])('%s: %j after sending %j keeps %j', (_name, draft, sent, kept) => {
    expect(draftAfterSend(draft, sent)).toBe(kept)
  })
})

describe('formatting', () => {
  it('bold wraps the selection and a second press unwraps it', () => {
    const once = toggleBold({ text: 'say hi now', start: 4, end: 6 })
    expect(once).toEqual({ text: 'say **hi** now', start: 6, end: 8 })
    expect(toggleBold(once)).toEqual({ text: 'say hi now', start: 4, end: 6 })
    expect(toggleBold({ text: '', start: 0, end: 0 })).toEqual({ text: '****', start: 2, end: 2 })
  })

  it.each([
    [{ text: 'https://x.io', start: 0, end: 12 }, '[link](https://x.io)', 'link'],
    [{ text: 'docs', start: 0, end: 4 }, '[docs](url)', 'url'],
    [{ text: '', start: 0, end: 0 }, '[text](url)', 'text'],
  ])('a link from %j is %j with %j selected', (edit, text, selected) => {
    const out = insertLink(edit)
    expect(out.text).toBe(text)
    expect(out.text.slice(out.start, out.end)).toBe(selected)
  })

  it('quotes the caret line, every selected line, and unquotes a quoted line', () => {
    expect(toggleQuote({ text: 'a\nb', start: 3, end: 3 }).text).toBe('a\n> b')
    expect(toggleQuote({ text: 'a\nb', start: 0, end: 3 }).text).toBe('> a\n> b')
    expect(toggleQuote({ text: '> a', start: 3, end: 3 }).text).toBe('a')
  })
})

describe('images', () => {
  const file = (name: string, type: string, size = 10) => new File([new Uint8Array(size)], name, { type })

  it('skips what is not an image or too large, and takes only the free places', () => {
    const six = Array.from({ length: 6 }, (_, i) => file(`${i}.png`, 'image/png'))
    const { accepted, notices } = pickImages(six, 0, i18n.t)
    expect(accepted).toHaveLength(5)
    expect(notices).toEqual([
      { kind: 'warning', title: 'Some images skipped', description: 'Only 5 more images can be added' },
    ])
    expect(pickImages(six, 4, i18n.t).notices[0]?.description).toBe('Only 1 more image can be added')
    const mixed = pickImages(
      [file('a.pdf', 'application/pdf'), file('b.png', 'image/png'), file('c.gif', 'image/gif')],
      0,
      i18n.t,
    )
    expect(mixed.accepted.map((f) => f.name)).toEqual(['b.png', 'c.gif'])
    expect(mixed.notices[0]?.title).toBe('Invalid file')
    expect(
      pickImages([file('big.png', 'image/png', 10 * 1024 * 1024 + 1)], 0, i18n.t).notices[0]?.description,
    ).toBe('Image must be smaller than 10MB')
    expect(pickImages([file('x.png', 'image/png')], 5, i18n.t).notices[0]).toMatchObject({
      title: 'Too many images',
      description: 'Maximum 5 images per message',
    })
  })

  it('scales to the largest side and tries four qualities', () => {
    expect(scaledSize(4000, 1000)).toEqual({ width: 2048, height: 512 })
    expect(scaledSize(800, 600)).toEqual({ width: 800, height: 600 })
    expect(qualitySteps()).toEqual([0.85, 0.75, 0.65, 0.55])
  })
})

describe('group conversation names', () => {
  const p = (full_name: string | null, username: string | null = null) => ({ full_name, username })
  it.each([
    [[p('Ada'), p(null, 'bea')], 2, 'Ada, bea'],
    [[p('Ada'), p('Bea'), p('Cy')], 4, 'Ada, Bea +2'],
    [[], 3, 'Group (4)'],
    // Cut to the server's longest channel name, never inside a character.
    [[p('🦊'.repeat(120)), p('Bea')], 2, '🦊'.repeat(100)],
    [[p('x'.repeat(99)), p('🦊')], 2, `${'x'.repeat(99)},`],
  ])('%j of %i others is %j', (profiles, others, name) => {
    expect(groupConversationName(profiles, others)).toBe(name)
  })
})

describe('message pages', () => {
  const message = (id: string): Message => ({
    id,
    channel_id: 'c',
    user_id: 'u',
    content: id,
    parent_message_id: null,
    message_type: 'user',
    created_at: `2026-01-01T00:00:0${id}Z`,
    updated_at: null,
    deleted_at: null,
    kb_profiles: { id: 'u', username: 'ada', full_name: 'Ada', avatar_url: null },
    kb_message_attachments: [],
  })
  const page = (ids: string[]): MessagePage => ({ messages: ids.map(message), hasMore: false })
  const pages: MessagePages = {
    pages: [page(['3', '4']), page(['1', '2'])],
    pageParams: [undefined, undefined],
  }

  it('appends to the newest page once, and not at all without cached pages', () => {
    const once = appendMessage(pages, message('5'))
    expect(messagesInOrder(once).map((m) => m.id)).toEqual(['1', '2', '3', '4', '5'])
    expect(appendMessage(once, message('5'))).toBe(once)
    expect(appendMessage(undefined, message('5'))).toBeUndefined()
  })

  it('an edit keeps the author; a removal leaves every page', () => {
    const edited = patchMessage(pages, { id: '2', content: 'new', kb_profiles: null })
    expect(messagesInOrder(edited).find((m) => m.id === '2')).toMatchObject({
      content: 'new',
      kb_profiles: { id: 'u' },
    })
    expect(messagesInOrder(removeMessage(pages, '3')).map((m) => m.id)).toEqual(['1', '2', '4'])
  })
})
