import { describe, expect, it } from 'vitest'
import type { ShortcutKeyEvent } from '@/lib/shortcuts'
import { recordKey } from './recorded-shortcut'

const press = (key: string, mods: Partial<Omit<ShortcutKeyEvent, 'key'>> = {}): ShortcutKeyEvent => ({
  key,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  metaKey: false,
  ...mods,
})

// Alt+M belongs to voice recording in the defaults.
const usedByVoice = (binding: { key: string; modifiers: { alt?: boolean } }) =>
  binding.key === 'm' && binding.modifiers.alt ? 'voice_record' : null

describe('a key press while recording', () => {
  it.each([
    ['a bare modifier is ignored', press('Shift', { shiftKey: true }), { kind: 'ignore' }],
    ['Escape cancels', press('Escape'), { kind: 'cancel' }],
    ['Escape with a modifier cancels', press('Escape', { ctrlKey: true }), { kind: 'cancel' }],
    ['a key alone needs a modifier', press('m'), { kind: 'refuse', reason: 'needsModifier' }],
    ['Ctrl+B is kept for bold', press('b', { ctrlKey: true }), { kind: 'refuse', reason: 'reserved' }],
    [
      "another action's binding conflicts",
      press('M', { altKey: true }),
      { kind: 'refuse', reason: 'conflict', conflict: 'voice_record' },
    ],
    [
      'a free combination is accepted',
      press('j', { altKey: true, shiftKey: true }),
      { kind: 'accept', binding: { key: 'j', modifiers: { alt: true, shift: true } } },
    ],
  ])('%s', (_name, event, expected) => {
    expect(recordKey(event, usedByVoice)).toMatchObject(expected)
  })
})
