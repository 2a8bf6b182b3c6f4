/** The address names exactly these segments, with or without a final slash. */
export function isExactPath(pathname: string, segmentCount: number, last: string): boolean {
  const segments = pathname.split('/').filter(Boolean)
  return segments.length === segmentCount && segments[segmentCount - 1] === last
}
