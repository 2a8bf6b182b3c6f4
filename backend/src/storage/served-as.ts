// Types a browser shows without running anything: raster pictures, sound, and the release files.
const SHOWN_AS_THEMSELVES = new Set([
  'image/webp',
  'image/png',
  'image/jpeg',
  'image/gif',
  'image/avif',
  'application/json',
  'application/octet-stream',
])

// A stored file opened in a tab must not run as a page of the backend's origin.
const DOWNLOAD_POLICY = "default-src 'none'; sandbox"

function shownAsItself(mimetype: string): boolean {
  const base = mimetype.split(';')[0]!.trim().toLowerCase()
  return SHOWN_AS_THEMSELVES.has(base) || base.startsWith('audio/')
}

/** RFC 6266: a plain-ASCII name for old readers and the exact name percent-encoded. */
function attachment(fileName: string): string {
  const ascii = fileName.replace(/[^\x20-\x7e]|["\\]/g, '_')
  const exact = encodeURIComponent(fileName).replace(
    /['()*]/g,
    (ch) => `%${ch.charCodeAt(0).toString(16).toUpperCase()}`,
  )
  return `attachment; filename="${ascii}"; filename*=UTF-8''${exact}`
}

/**
 * The headers that decide how a browser treats a stored object: pictures, audio and release files
 * as themselves; anything else (HTML, SVG, script, text) as a sandboxed download.
 */
export function servingHeaders(mimetype: string, objectName: string): Record<string, string> {
  if (shownAsItself(mimetype)) return {}
  const fileName = objectName.slice(objectName.lastIndexOf('/') + 1)
  return { 'Content-Disposition': attachment(fileName), 'Content-Security-Policy': DOWNLOAD_POLICY }
}
