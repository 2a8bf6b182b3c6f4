import { request, type IncomingHttpHeaders } from 'node:http'

export interface RawAnswer {
  status: number
  headers: IncomingHttpHeaders
  text: string
}

export interface RawRequest {
  method?: string
  headers?: Record<string, string>
  /** Bytes are sent with their length; chunks are sent as they come, with no length declared. */
  body?: string | Uint8Array | Iterable<Uint8Array>
  /** The loopback address to send from (the whole 127.0.0.0/8 range reaches a local server). */
  localAddress?: string
  /** Keeps the body unfinished after its chunks, as a slow sender would, until the answer comes. */
  holdOpen?: boolean
}

/**
 * A request over node:http, for what fetch cannot do: choose the address it comes from, and read
 * the answer of a server that refuses a body before it has all been sent.
 */
export function rawRequest(url: string, init: RawRequest = {}): Promise<RawAnswer> {
  return new Promise((resolve, reject) => {
    let answered = false
    const req = request(
      url,
      { method: init.method ?? 'GET', headers: init.headers, localAddress: init.localAddress },
      (res) => {
        answered = true
        let text = ''
        res.setEncoding('utf8')
        res.on('data', (chunk: string) => (text += chunk))
        res.on('end', () => {
          resolve({ status: res.statusCode ?? 0, headers: res.headers, text })
          if (init.holdOpen) req.destroy()
        })
        res.on('error', reject)
      },
    )
    // Once the answer has come, the server may close while the rest of the body is on its way.
    req.on('error', (err) => {
      if (!answered) reject(err)
    })
    const body = init.body
    if (body === undefined || typeof body === 'string' || body instanceof Uint8Array) {
      req.end(body)
      return
    }
    const chunks = body[Symbol.iterator]()
    const writeMore = () => {
      for (let next = chunks.next(); !next.done; next = chunks.next()) {
        if (answered) break
        if (!req.write(next.value)) return void req.once('drain', writeMore)
      }
      if (!init.holdOpen) req.end()
    }
    writeMore()
  })
}
