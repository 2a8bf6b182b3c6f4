import type { IncomingMessage } from 'node:http'

/** The request body, refused with `tooLarge()` as soon as it passes `limit` bytes (declared or sent). */
export async function readLimitedBody(
  request: Request,
  limit: number,
  tooLarge: () => Error,
): Promise<Uint8Array> {
  const declaredHeader = request.headers.get('content-length')
  const declared = declaredHeader === null ? Number.NaN : Number(declaredHeader)
  if (Number.isFinite(declared)) {
    if (declared > limit) throw tooLarge()
    // A declared length is checked before reading, so the server's own buffered read serves; it
    // also keeps to the Node request, where the stream would be built from the global Request
    // (a test page's stand-in when the backend runs inside web tests).
    const bytes = new Uint8Array(await request.arrayBuffer())
    if (bytes.byteLength > limit) throw tooLarge()
    return bytes
  }
  if (!request.body) return new Uint8Array()
  const chunks: Uint8Array[] = []
  let total = 0
  for await (const chunk of request.body as unknown as AsyncIterable<Uint8Array>) {
    total += chunk.byteLength
    if (total > limit) throw tooLarge()
    chunks.push(chunk)
  }
  return Buffer.concat(chunks)
}

/**
 * A Node request's body, refused with `tooLarge()` as soon as it passes `limit` bytes (declared or
 * sent). The rest of a refused body is read and dropped, so the connection can carry the answer.
 */
export function readNodeBody(
  incoming: IncomingMessage,
  limit: number,
  tooLarge: () => Error,
): Promise<Buffer> {
  const declared = Number(incoming.headers['content-length'] ?? Number.NaN)
  if (Number.isFinite(declared) && declared > limit) return Promise.reject(tooLarge())
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = []
    let total = 0
    const onData = (chunk: Buffer) => {
      total += chunk.byteLength
      if (total <= limit) chunks.push(chunk)
      else {
        incoming.off('data', onData).off('end', onEnd).resume()
        reject(tooLarge())
      }
    }
    const onEnd = () => resolve(chunks.length === 1 ? chunks[0]! : Buffer.concat(chunks))
    incoming.on('data', onData).once('end', onEnd).once('error', reject)
  })
}
