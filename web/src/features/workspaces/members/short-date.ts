const SHORT_DATE = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' })

/** A date as the members page writes it: the short month and the day, in the system's locale. */
export function shortDate(value: string): string {
  return SHORT_DATE.format(new Date(value))
}
