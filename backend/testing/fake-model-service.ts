import { createServer, type IncomingMessage, type ServerResponse } from 'node:http'
import type { AddressInfo } from 'node:net'

export type FakeBehaviour =
  /** Streams these texts, one event each, or answers them joined when no stream is asked for. */
  | { kind: 'answer'; texts: string[] }
  | { kind: 'fail'; status: number }
  /** Sends the headers and the first text, then nothing more until the request goes away. */
  | { kind: 'hang'; first?: string }

export interface FakeRequest {
  authorization: string | undefined
  body: { model: string; stream?: boolean; messages: { role: string; content: string }[] }
}

export interface FakeModelService {
  /** The address to configure, up to "/chat/completions". */
  url: string
  behaviour: FakeBehaviour
  requests: FakeRequest[]
  /** Requests whose client went away before the answer ended. */
  cancelled: number
  stop(): Promise<void>
}

function chunk(delta: Record<string, unknown>, finish: string | null = null): string {
  const body = {
    id: 'c1',
    object: 'chat.completion.chunk',
    created: 0,
    model: 'fake',
    choices: [{ index: 0, delta, finish_reason: finish }],
  }
  return `data: ${JSON.stringify(body)}\n\n`
}

/** A chat-completions service on 127.0.0.1 that does what the test tells it and records every request. */
export async function startFakeModelService(): Promise<FakeModelService> {
  const fake: FakeModelService = {
    url: '',
    behaviour: { kind: 'answer', texts: ['Hello'] },
    requests: [],
    cancelled: 0,
    stop: () => new Promise((resolve) => server.close(() => resolve())),
  }
  const serve = async (req: IncomingMessage, res: ServerResponse) => {
    const parts: Buffer[] = []
    for await (const part of req) parts.push(part as Buffer)
    const body = JSON.parse(Buffer.concat(parts).toString()) as FakeRequest['body']
    fake.requests.push({ authorization: req.headers.authorization, body })
    res.on('close', () => {
      if (!res.writableFinished) fake.cancelled += 1
    })
    const behaviour = fake.behaviour
    if (behaviour.kind === 'fail') {
      res.writeHead(behaviour.status, { 'content-type': 'application/json' })
      res.end(JSON.stringify({ error: { message: `upstream said no to ${req.headers.authorization}` } }))
      return
    }
    if (!body.stream && behaviour.kind === 'answer') {
      res.writeHead(200, { 'content-type': 'application/json' })
      const message = { role: 'assistant', content: behaviour.texts.join('') }
      res.end(
        JSON.stringify({
          id: 'c1',
          object: 'chat.completion',
          created: 0,
          model: 'fake',
          choices: [{ index: 0, message, finish_reason: 'stop' }],
        }),
      )
      return
    }
    res.writeHead(200, { 'content-type': 'text/event-stream' })
    res.write(chunk({ role: 'assistant', content: '' }))
    if (behaviour.kind === 'hang') {
      if (behaviour.first) res.write(chunk({ content: behaviour.first }))
      return
    }
    for (const text of behaviour.texts) {
      res.write(chunk({ content: text }))
      await new Promise((resolve) => setTimeout(resolve, 5))
    }
    res.end(`${chunk({}, 'stop')}data: [DONE]\n\n`)
  }
  const server = createServer((req, res) => void serve(req, res))
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
  fake.url = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
  return fake
}
