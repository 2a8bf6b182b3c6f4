import { describe, expect, it } from 'vitest'
import {
  DEFAULT_SHORTCUTS,
  eventMatchesShortcut,
  formatShortcut,
  formatShortcutParts,
  isReservedShortcut,
  isSameShortcut,
  isValidShortcut,
  shortcutFromEvent,
  type ShortcutBinding,
  type ShortcutKeyEvent,
} from './shortcuts'

function press(key: string, mods: Partial<Omit<ShortcutKeyEvent, 'key'>> = {}): ShortcutKeyEvent {
  return { key, ctrlKey: false, altKey: false, shiftKey: false, metaKey: false, ...mods }
}

const binding = (key: string, modifiers: ShortcutBinding['modifiers']): ShortcutBinding => ({
  key,
  modifiers,
})

describe('recording a key press', () => {
  it.each([
    ['a modifier pressed alone gives an empty binding', press('Shift', { shiftKey: true }), binding('', {})],
    ['Control alone', press('Control', { ctrlKey: true }), binding('', {})],
    ['the OS key alone', press('OS', { metaKey: true }), binding('', {})],
    [
      'keys are lower-cased',
      press('M', { altKey: true, shiftKey: true }),
      binding('m', { alt: true, shift: true }),
    ],
    ['the space bar', press(' ', { ctrlKey: true }), binding('space', { ctrl: true })],
    ['the escape key', press('Escape'), binding('esc', {})],
    ['function keys keep their name', press('F2', { metaKey: true }), binding('f2', { meta: true })],
  ])('%s', (_name, event, expected) => {
    expect(shortcutFromEvent(event)).toEqual(expected)
  })

  it('stores only the pressed modifier flags', () => {
    expect(Object.keys(shortcutFromEvent(press('k', { altKey: true })).modifiers)).toEqual(['alt'])
  })
})

describe('validity and reserved combinations', () => {
  it.each([
    [binding('m', {}), false],
    [binding('', { ctrl: true }), false],
    [binding('m', { shift: true }), true],
    [binding('m', { alt: false, meta: true }), true],
  ])('%j valid: %s', (b, valid) => {
    expect(isValidShortcut(b)).toBe(valid)
  })

  it.each([
    [binding('b', { ctrl: true }), true, true],
    [binding('K', { meta: true }), true, true],
    [binding('i', { meta: true, shift: true }), false, false],
    [binding('m', { meta: true }), false, false],
  ])('%j reserved on a Mac: %s, elsewhere: %s', (b, onMac, elsewhere) => {
    expect(isReservedShortcut(b, true)).toBe(onMac)
    expect(isReservedShortcut(b, false)).toBe(elsewhere)
  })
})

describe('display', () => {
  const all = binding('x', { ctrl: true, alt: true, shift: true, meta: true })

  it('orders the parts ctrl, alt, shift, meta, key with Mac symbols', () => {
    expect(formatShortcutParts(all, true)).toEqual(['⌃', '⌥', '⇧', '⌘', 'X'])
  })

  it('names the meta flag Ctrl off a Mac, once even with ctrl set too', () => {
    expect(formatShortcutParts(all, false)).toEqual(['Ctrl', 'Alt', 'Shift', 'X'])
    expect(formatShortcut(DEFAULT_SHORTCUTS.sidebar_toggle, false)).toBe('CtrlB')
  })

  it.each([
    [DEFAULT_SHORTCUTS.voice_record, '⌥M', 'AltM'],
    [DEFAULT_SHORTCUTS.voice_transcript, '⌘M', 'CtrlM'],
    [binding('space', { ctrl: true }), '⌃SPACE', 'CtrlSPACE'],
    [binding('', { alt: true }), '⌥', 'Alt'],
  ])('%j shows %s on a Mac and %s elsewhere', (b, mac, other) => {
    expect(formatShortcut(b, true)).toBe(mac)
    expect(formatShortcut(b, false)).toBe(other)
  })
})

describe('matching key presses', () => {
  it.each([
    [
      'ctrl+space matches Ctrl and the space bar',
      binding('space', { ctrl: true }),
      press(' ', { ctrlKey: true }),
      true,
      true,
    ],
    [
      'case of the key does not matter',
      binding('m', { alt: true }),
      press('M', { altKey: true }),
      true,
      true,
    ],
    [
      'an extra modifier does not match',
      binding('m', { alt: true }),
      press('m', { altKey: true, shiftKey: true }),
      false,
      false,
    ],
    [
      'meta means Command on a Mac, Ctrl elsewhere',
      binding('m', { meta: true }),
      press('m', { ctrlKey: true }),
      false,
      true,
    ],
    [
      'the Windows key does not stand for meta off a Mac',
      binding('m', { meta: true }),
      press('m', { metaKey: true }),
      true,
      false,
    ],
    ['escape', binding('esc', { shift: true }), press('Escape', { shiftKey: true }), true, true],
    ['an empty binding never matches', binding('', {}), press('Shift', { shiftKey: true }), false, false],
  ])('%s', (_name, b, event, onMac, elsewhere) => {
    expect(eventMatchesShortcut(event, b, true)).toBe(onMac)
    expect(eventMatchesShortcut(event, b, false)).toBe(elsewhere)
  })
})

describe('comparing bindings', () => {
  it('ignores key case and absent flags', () => {
    expect(isSameShortcut(binding('M', { alt: true, ctrl: false }), binding('m', { alt: true }), true)).toBe(
      true,
    )
  })

  it('treats ctrl and meta as the same key off a Mac only, as matching does', () => {
    const ctrl = binding('m', { ctrl: true })
    expect(isSameShortcut(ctrl, DEFAULT_SHORTCUTS.voice_transcript, false)).toBe(true)
    expect(isSameShortcut(ctrl, DEFAULT_SHORTCUTS.voice_transcript, true)).toBe(false)
  })
})
