import { format } from 'date-fns'
import type { TimeEntry, TimeEntryUpdates } from '@/features/time-tracking/time-entry-types'

/** What the edit form holds: times as local "yyyy-MM-ddTHH:mm" texts, and the note. */
export interface EntryEditTexts {
  start: string
  end: string
  description: string
}

const LOCAL_MINUTE = "yyyy-MM-dd'T'HH:mm"

export function entryEditTexts(entry: TimeEntry): EntryEditTexts {
  return {
    start: format(new Date(entry.start_time), LOCAL_MINUTE),
    end: entry.end_time ? format(new Date(entry.end_time), LOCAL_MINUTE) : '',
    description: entry.description ?? '',
  }
}

const readLocal = (text: string) => {
  const date = new Date(text)
  return Number.isNaN(date.getTime()) ? null : date
}

export interface EntryEdit {
  /** Only what the person changed: a time left as shown keeps its seconds. */
  updates: TimeEntryUpdates
  /** The whole minutes between the times as shown; null when they do not make a span. */
  minutes: number | null
  canSave: boolean
}

/**
 * The changes of an edit. Times are sent only when their text was changed (the form shows them to
 * the minute), the note only when it was; the backend recomputes the length from the times.
 */
export function entryEdit(entry: TimeEntry, texts: EntryEditTexts): EntryEdit {
  const shown = entryEditTexts(entry)
  const updates: TimeEntryUpdates = {}
  const startChanged = texts.start !== shown.start
  const endChanged = texts.end !== shown.end
  const start = readLocal(texts.start)
  const end = readLocal(texts.end)
  if (startChanged && start) updates.start_time = start.toISOString()
  if (endChanged && end) updates.end_time = end.toISOString()
  if (texts.description !== shown.description) updates.description = texts.description.trim() || null
  // The span the person sees, minute to minute, as the form shows it.
  const minutes = start && end ? Math.trunc((end.getTime() - start.getTime()) / 60_000) : null
  const timesChanged = startChanged || endChanged
  const timesValid = !timesChanged || (minutes !== null && minutes > 0)
  return {
    updates,
    minutes: minutes !== null && minutes > 0 ? minutes : null,
    canSave: timesValid && Object.keys(updates).length > 0,
  }
}
