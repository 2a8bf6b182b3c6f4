/** A manual entry starts at 09:00 local time on its day and lasts its duration, maybe into the next day. */
export function manualEntryTimes(day: Date, durationSeconds: number): { start: Date; end: Date } {
  const start = new Date(day.getFullYear(), day.getMonth(), day.getDate(), 9, 0, 0, 0)
  return { start, end: new Date(start.getTime() + durationSeconds * 1000) }
}
