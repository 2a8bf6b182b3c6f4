export type TextDirection = 'ltr' | 'rtl'

const RTL_RANGES: ReadonlyArray<readonly [number, number]> = [
  [0x0590, 0x05ff],
  [0x0600, 0x06ff],
  [0x0700, 0x074f],
  [0x0750, 0x077f],
  [0x0780, 0x07bf],
  [0x07c0, 0x07ff],
  [0x08a0, 0x08ff],
  [0xfb50, 0xfdff],
  [0xfe70, 0xfeff],
  [0x10800, 0x10fff],
]

const LTR_RANGES: ReadonlyArray<readonly [number, number]> = [
  [0x0041, 0x005a],
  [0x0061, 0x007a],
  [0x00c0, 0x00ff],
  [0x0100, 0x017f],
  [0x0180, 0x024f],
  [0x0370, 0x03ff],
  [0x0400, 0x04ff],
  [0x0500, 0x052f],
  [0x1e00, 0x1eff],
]

// A plain loop: the composer asks this of the whole draft on every key.
function inRanges(codePoint: number, ranges: ReadonlyArray<readonly [number, number]>): boolean {
  for (const [from, to] of ranges) if (codePoint >= from && codePoint <= to) return true
  return false
}

/** The direction of one user-written text: the script with more letters wins, a tie reads left to right. */
export function textDirection(text: string): TextDirection {
  let rtl = 0
  let ltr = 0
  for (let i = 0; i < text.length; i++) {
    const codePoint = text.codePointAt(i)!
    if (codePoint > 0xffff) i++
    // Most of what people type is ASCII: its letters are told without the range tables.
    if (codePoint < 0x80) {
      if ((codePoint | 0x20) >= 0x61 && (codePoint | 0x20) <= 0x7a) ltr++
    } else if (inRanges(codePoint, RTL_RANGES)) rtl++
    else if (inRanges(codePoint, LTR_RANGES)) ltr++
  }
  return rtl > ltr ? 'rtl' : 'ltr'
}
