export type ShortcutId = 'voice_record' | 'voice_transcript' | 'sidebar_toggle'

export type ShortcutModifiers = {
  ctrl?: boolean
  alt?: boolean
  shift?: boolean
  meta?: boolean
}

export type ShortcutBinding = {
  /** Lower-case key text ("m", "f2"), "space" or "esc"; empty for no key. */
  key: string
  modifiers: ShortcutModifiers
}

export interface ShortcutDefinition {
  id: ShortcutId
  label: string
  labelKey: string
  description: string
  descriptionKey: string
  category: 'voice' | 'navigation'
  defaultConfig: ShortcutBinding
}

export type ShortcutKeyEvent = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'altKey' | 'shiftKey' | 'metaKey'>

export const SHORTCUT_IDS: readonly ShortcutId[] = ['voice_record', 'voice_transcript', 'sidebar_toggle']

export const DEFAULT_SHORTCUTS: Readonly<Record<ShortcutId, ShortcutBinding>> = {
  voice_record: { key: 'm', modifiers: { alt: true } },
  voice_transcript: { key: 'm', modifiers: { meta: true } },
  sidebar_toggle: { key: 'b', modifiers: { meta: true } },
}

// Kept free for the message editor's bold, italic and link keys.
export const RESERVED_SHORTCUTS: readonly ShortcutBinding[] = [
  { key: 'b', modifiers: { meta: true } },
  { key: 'i', modifiers: { meta: true } },
  { key: 'k', modifiers: { meta: true } },
  { key: 'b', modifiers: { ctrl: true } },
  { key: 'i', modifiers: { ctrl: true } },
  { key: 'k', modifiers: { ctrl: true } },
]

export const SHORTCUT_DEFINITIONS: readonly ShortcutDefinition[] = [
  {
    id: 'voice_record',
    label: 'Record Voice Message',
    labelKey: 'shortcuts.voiceRecord',
    description: 'Start recording a voice message',
    descriptionKey: 'shortcuts.voiceRecordDesc',
    category: 'voice',
    defaultConfig: DEFAULT_SHORTCUTS.voice_record,
  },
  {
    id: 'voice_transcript',
    label: 'Voice Transcription',
    labelKey: 'shortcuts.voiceTranscript',
    description: 'Start voice-to-text transcription',
    descriptionKey: 'shortcuts.voiceTranscriptDesc',
    category: 'voice',
    defaultConfig: DEFAULT_SHORTCUTS.voice_transcript,
  },
  {
    id: 'sidebar_toggle',
    label: 'Toggle Sidebar',
    labelKey: 'shortcuts.sidebarToggle',
    description: 'Show or hide the sidebar',
    descriptionKey: 'shortcuts.sidebarToggleDesc',
    category: 'navigation',
    defaultConfig: DEFAULT_SHORTCUTS.sidebar_toggle,
  },
]

/** Apple keyboards have a Command key; elsewhere the meta flag stands for Ctrl. */
export function isApplePlatform(): boolean {
  if (typeof navigator === 'undefined') return false
  return /Mac|iPod|iPhone|iPad/.test(navigator.platform)
}

interface EffectiveModifiers {
  ctrl: boolean
  alt: boolean
  shift: boolean
  meta: boolean
}

// Off a Mac the meta flag means the Ctrl key, so ctrl and meta fold into one Ctrl.
function effectiveModifiers({ modifiers }: ShortcutBinding, apple: boolean): EffectiveModifiers {
  const ctrl = modifiers.ctrl === true
  const meta = modifiers.meta === true
  return {
    ctrl: apple ? ctrl : ctrl || meta,
    alt: modifiers.alt === true,
    shift: modifiers.shift === true,
    meta: apple ? meta : false,
  }
}

function normaliseKey(key: string): string {
  const lower = key.toLowerCase()
  if (lower === ' ') return 'space'
  if (lower === 'escape') return 'esc'
  return lower
}

const MODIFIER_KEYS = new Set(['control', 'alt', 'shift', 'meta', 'os'])

export function formatShortcutParts(binding: ShortcutBinding, apple = isApplePlatform()): string[] {
  const mods = effectiveModifiers(binding, apple)
  const parts: string[] = []
  if (mods.ctrl) parts.push(apple ? '⌃' : 'Ctrl')
  if (mods.alt) parts.push(apple ? '⌥' : 'Alt')
  if (mods.shift) parts.push(apple ? '⇧' : 'Shift')
  if (mods.meta) parts.push('⌘')
  if (binding.key) parts.push(binding.key.toUpperCase())
  return parts
}

export function formatShortcut(binding: ShortcutBinding, apple = isApplePlatform()): string {
  return formatShortcutParts(binding, apple).join('')
}

/** The binding a key press makes; a modifier pressed alone makes an empty binding. */
export function shortcutFromEvent(event: ShortcutKeyEvent): ShortcutBinding {
  const key = normaliseKey(event.key)
  if (MODIFIER_KEYS.has(key)) return { key: '', modifiers: {} }
  const modifiers: ShortcutModifiers = {}
  if (event.ctrlKey) modifiers.ctrl = true
  if (event.altKey) modifiers.alt = true
  if (event.shiftKey) modifiers.shift = true
  if (event.metaKey) modifiers.meta = true
  return { key, modifiers }
}

export function isSameShortcut(a: ShortcutBinding, b: ShortcutBinding, apple = isApplePlatform()): boolean {
  if (a.key.toLowerCase() !== b.key.toLowerCase()) return false
  const ma = effectiveModifiers(a, apple)
  const mb = effectiveModifiers(b, apple)
  return ma.ctrl === mb.ctrl && ma.alt === mb.alt && ma.shift === mb.shift && ma.meta === mb.meta
}

export function isValidShortcut(binding: ShortcutBinding): boolean {
  const { ctrl, alt, shift, meta } = binding.modifiers
  return binding.key !== '' && (ctrl === true || alt === true || shift === true || meta === true)
}

export function isReservedShortcut(binding: ShortcutBinding, apple = isApplePlatform()): boolean {
  return RESERVED_SHORTCUTS.some((reserved) => isSameShortcut(binding, reserved, apple))
}

/** Keys are compared by the text they produce, not by the physical key. */
export function eventMatchesShortcut(
  event: ShortcutKeyEvent,
  binding: ShortcutBinding,
  apple = isApplePlatform(),
): boolean {
  if (!binding.key || normaliseKey(event.key) !== binding.key.toLowerCase()) return false
  const wanted = effectiveModifiers(binding, apple)
  return (
    event.ctrlKey === wanted.ctrl &&
    event.altKey === wanted.alt &&
    event.shiftKey === wanted.shift &&
    event.metaKey === wanted.meta
  )
}
