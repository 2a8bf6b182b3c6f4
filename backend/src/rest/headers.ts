/** The request preferences the client library sends in `Prefer` (several headers or comma lists). */
export interface Preferences {
  returning: 'representation' | 'minimal' | 'headers-only' | null
  count: boolean
  resolution: 'merge-duplicates' | 'ignore-duplicates' | null
  missingDefault: boolean
  rollback: boolean
}

export function parsePrefer(header: string | undefined): Preferences {
  const prefs: Preferences = {
    returning: null,
    count: false,
    resolution: null,
    missingDefault: false,
    rollback: false,
  }
  for (const raw of (header ?? '').split(',')) {
    const [name = '', value = ''] = raw
      .trim()
      .split('=')
      .map((s) => s.trim())
    if (
      name === 'return' &&
      (value === 'representation' || value === 'minimal' || value === 'headers-only')
    ) {
      prefs.returning = value
    } else if (name === 'count' && (value === 'exact' || value === 'planned' || value === 'estimated')) {
      // Planned and estimated counts are answered exactly: the tables here are small.
      prefs.count = true
    } else if (name === 'resolution' && (value === 'merge-duplicates' || value === 'ignore-duplicates')) {
      prefs.resolution = value
    } else if (name === 'missing' && value === 'default') {
      prefs.missingDefault = true
    } else if (name === 'tx' && value === 'rollback') {
      prefs.rollback = true
    }
  }
  return prefs
}

/** `Range: 0-9` (optionally `items=0-9`, or `5-` for "from 5 on") as offset and limit. */
export function parseRange(header: string | undefined): { offset: number; limit: number | null } | null {
  if (!header) return null
  const match = /^\s*(?:items=)?(\d{1,15})-(\d{0,15})\s*$/.exec(header)
  if (!match) return null
  const from = Number(match[1])
  if (match[2] === '') return { offset: from, limit: null }
  const to = Number(match[2])
  if (to < from) return null
  return { offset: from, limit: to - from + 1 }
}

export type Representation = 'array' | 'object'

/** `application/vnd.pgrst.object+json` asks for exactly one row as an object. */
export function parseAccept(header: string | undefined): Representation | 'unsupported' {
  if (!header) return 'array'
  const types = header.split(',').map((t) => (t.split(';')[0] ?? '').trim().toLowerCase())
  if (types.includes('application/vnd.pgrst.object+json') || types.includes('application/vnd.pgrst.object'))
    return 'object'
  if (
    types.some(
      (t) =>
        t === 'application/json' ||
        t === '*/*' ||
        t === 'application/*' ||
        t === 'application/vnd.pgrst.array+json' ||
        t === '',
    )
  )
    return 'array'
  return 'unsupported'
}
