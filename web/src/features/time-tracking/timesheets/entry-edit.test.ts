import { afterAll, describe, expect, test } from 'vitest'
import type { TimeEntry } from '@/features/time-tracking/time-entry-types'
import { entryEdit, entryEditTexts } from './entry-edit'

const originalZone = process.env.TZ
process.env.TZ = 'America/Los_Angeles'
afterAll(() => {
  process.env.TZ = originalZone
})

const entry = (start: string, end: string, description: string | null = null): TimeEntry => ({
  id: 'e',
  user_id: 'u',
  task_id: 't',
  flow_id: 'f',
  start_time: start,
  end_time: end,
  duration_seconds: Math.round((Date.parse(end) - Date.parse(start)) / 1000),
  description,
  hourly_rate_snapshot: null,
  created_at: '',
  updated_at: '',
})

// 09:00:15 to 09:00:52 local (UTC-8): a sub-minute entry with seconds the form does not show.
const SHORT = entry('2025-01-07T17:00:15.000Z', '2025-01-07T17:00:52.000Z', 'old')

describe('an edit sends only what changed', () => {
  test('the texts show local minutes', () => {
    expect(entryEditTexts(SHORT)).toEqual({
      start: '2025-01-07T09:00',
      end: '2025-01-07T09:00',
      description: 'old',
    })
  })

  test.each([
    {
      name: 'a note-only edit of a sub-minute entry keeps its times and can be saved',
      texts: { start: '2025-01-07T09:00', end: '2025-01-07T09:00', description: 'new note' },
      updates: { description: 'new note' },
      canSave: true,
    },
    {
      name: 'a blank note is stored as none',
      texts: { start: '2025-01-07T09:00', end: '2025-01-07T09:00', description: '   ' },
      updates: { description: null },
      canSave: true,
    },
    {
      name: 'nothing changed saves nothing',
      texts: { start: '2025-01-07T09:00', end: '2025-01-07T09:00', description: 'old' },
      updates: {},
      canSave: false,
    },
    {
      name: 'a changed end is sent alone, read as local time',
      texts: { start: '2025-01-07T09:00', end: '2025-01-07T10:30', description: 'old' },
      updates: { end_time: '2025-01-07T18:30:00.000Z' },
      canSave: true,
    },
    {
      name: 'an end before the start cannot be saved',
      texts: { start: '2025-01-07T09:00', end: '2025-01-07T08:00', description: 'old' },
      updates: { end_time: '2025-01-07T16:00:00.000Z' },
      canSave: false,
    },
    {
      name: 'a changed start keeps the seconds of the end',
      texts: { start: '2025-01-07T08:59', end: '2025-01-07T09:00', description: 'old' },
      updates: { start_time: '2025-01-07T16:59:00.000Z' },
      canSave: true,
    },
    {
      name: 'start and end in the same minute cannot be saved',
      texts: { start: '2025-01-07T10:00', end: '2025-01-07T10:00', description: 'old' },
      updates: { start_time: '2025-01-07T18:00:00.000Z', end_time: '2025-01-07T18:00:00.000Z' },
      canSave: false,
    },
    {
      name: 'a cleared end cannot be saved',
      texts: { start: '2025-01-07T09:00', end: '', description: 'old' },
      updates: {},
      canSave: false,
    },
  ])('$name', ({ texts, updates, canSave }) => {
    const edit = entryEdit(SHORT, texts)
    expect(edit.updates).toEqual(updates)
    expect(edit.canSave).toBe(canSave)
  })

  test.each([
    { end: '2025-01-07T09:00', minutes: null },
    { end: '2025-01-07T09:01', minutes: 1 },
    { end: '2025-01-07T10:30', minutes: 90 },
  ])('from 09:00 to $end shows $minutes minutes', ({ end, minutes }) => {
    expect(entryEdit(SHORT, { start: '2025-01-07T09:00', end, description: 'old' }).minutes).toBe(minutes)
  })
})
