import {
  isReservedShortcut,
  isValidShortcut,
  shortcutFromEvent,
  type ShortcutBinding,
  type ShortcutId,
  type ShortcutKeyEvent,
} from '@/lib/shortcuts'

/** What one key press while recording leads to. */
export type RecordedKey =
  | { kind: 'ignore' }
  | { kind: 'cancel' }
  | {
      kind: 'refuse'
      binding: ShortcutBinding
      reason: 'needsModifier' | 'reserved' | 'conflict'
      conflict?: ShortcutId
    }
  | { kind: 'accept'; binding: ShortcutBinding }

export function recordKey(
  event: ShortcutKeyEvent,
  checkConflict: (binding: ShortcutBinding) => ShortcutId | null,
): RecordedKey {
  const binding = shortcutFromEvent(event)
  if (binding.key === '') return { kind: 'ignore' }
  if (binding.key === 'esc') return { kind: 'cancel' }
  if (!isValidShortcut(binding)) return { kind: 'refuse', binding, reason: 'needsModifier' }
  if (isReservedShortcut(binding)) return { kind: 'refuse', binding, reason: 'reserved' }
  const conflict = checkConflict(binding)
  if (conflict) return { kind: 'refuse', binding, reason: 'conflict', conflict }
  return { kind: 'accept', binding }
}
