/** The bytes a `Range` header asks for, inclusive at both ends. */
export interface ByteRange {
  start: number
  end: number
}

/**
 * Reads a single `bytes=` range against an object of `size` bytes. Answers null when the whole
 * object is to be sent (no header, another unit, several ranges, a malformed value) and
 * 'unsatisfiable' when the range lies wholly past the end.
 */
export function parseByteRange(header: string | undefined, size: number): ByteRange | 'unsatisfiable' | null {
  if (!header) return null
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim())
  if (!match) return null
  const [, first, last] = match
  if (first === '' && last === '') return null
  if (first === '') {
    // A suffix: the last n bytes.
    const length = Number(last)
    if (length === 0 || size === 0) return 'unsatisfiable'
    return { start: Math.max(0, size - length), end: size - 1 }
  }
  const start = Number(first)
  const end = last === '' ? size - 1 : Math.min(Number(last), size - 1)
  if (last !== '' && Number(last) < start) return null
  if (start >= size) return 'unsatisfiable'
  return { start, end }
}
