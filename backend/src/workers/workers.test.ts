import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import WebSocket from 'ws'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'

/** A websocket speaking the realtime protocol, with what arrived on it. */
interface Subscriber {
  socket: WebSocket
  titles: string[]
  closed: boolean
}

async function until(check: () => boolean | Promise<boolean>, what: string): Promise<void> {
  for (let i = 0; i < 500; i++) {
    if (await check()) return
    await new Promise((r) => setTimeout(r, 20))
  }
  throw new Error(`timed out waiting for ${what}`)
}

let backend: TestBackend
let ada: SignedInUser

async function subscribe(topic: string): Promise<Subscriber> {
  const token = (await ada.client.auth.getSession()).data.session!.access_token
  const url = `${backend.url.replace('http', 'ws')}/realtime/v1/websocket?vsn=2.0.0&apikey=${backend.publishableKey}`
  const socket = new WebSocket(url)
  const sub: Subscriber = { socket, titles: [], closed: false }
  await new Promise((resolve, reject) => socket.once('open', resolve).once('error', reject))
  socket.on('close', () => (sub.closed = true))
  const joined = new Promise<unknown>((resolve) => {
    socket.on('message', (data) => {
      const [, , , event, payload] = JSON.parse(String(data)) as [
        string,
        string,
        string,
        string,
        { status?: string; data?: { record: { title: string } } },
      ]
      if (event === 'phx_reply') resolve(payload.status)
      if (event === 'postgres_changes') sub.titles.push(payload.data!.record.title)
    })
  })
  const config = { postgres_changes: [{ event: 'INSERT', schema: 'public', table: 'wk_notes' }] }
  socket.send(JSON.stringify(['1', '1', `realtime:${topic}`, 'phx_join', { config, access_token: token }]))
  expect(await joined).toBe('ok')
  return sub
}

const insertBySql = (title: string) =>
  backend.sql('insert into public.wk_notes (owner_id, title) values ($1, $2)', [ada.user.id, title])

beforeAll(async () => {
  backend = await startTestBackend({ workers: 2 })
  await backend.sql(`
    create table public.wk_notes (
      id bigint generated always as identity primary key,
      owner_id uuid not null,
      title text not null
    );
    alter table public.wk_notes enable row level security;
    create policy "owners read their notes" on public.wk_notes for select using (owner_id = auth.uid());
    create policy "owners write their notes" on public.wk_notes for insert with check (owner_id = auth.uid());
    grant select, insert on public.wk_notes to authenticated;
    select realtime.publish_table('public.wk_notes');
  `)
  ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
})
afterAll(() => backend?.stop())

describe('several server processes on one port', () => {
  const subs: Subscriber[] = []
  afterAll(() => subs.forEach((s) => s.socket.close()))

  it('deliver a change to subscribers on every process once each, whoever wrote it', async () => {
    expect(backend.serverPids()).toHaveLength(2)
    // Connections go to the processes in turn: one after the other, these land on both.
    subs.push(await subscribe('a'), await subscribe('b'))
    const { error } = await ada.client
      .from('wk_notes')
      .insert({ owner_id: ada.user.id, title: 'through REST' })
    expect(error).toBeNull()
    await insertBySql('by SQL')
    await until(() => subs.every((s) => s.titles.length >= 2), 'both changes on both sockets')
    await insertBySql('last')
    await until(() => subs.every((s) => s.titles.length >= 3), 'the last change on both sockets')
    for (const s of subs) expect(s.titles).toEqual(['through REST', 'by SQL', 'last'])
  })

  it('keep serving when a process dies: only its own sockets drop, and another process takes its place', async () => {
    const [first] = backend.serverPids()
    process.kill(first!, 'SIGKILL')
    await until(() => subs.some((s) => s.closed), 'a socket of the ended process to close')
    // The two were on different processes: the other one stays and still gets changes.
    const [gone, kept] = subs[0]!.closed ? [subs[0]!, subs[1]!] : [subs[1]!, subs[0]!]
    expect(gone.closed && !kept.closed).toBe(true)
    await insertBySql('after the loss')
    await until(() => kept.titles.includes('after the loss'), 'the change on the kept socket')
    // The primary learns of the loss a moment after the kernel does: until then it still lists it.
    await until(() => {
      const pids = backend.serverPids()
      return pids.length === 2 && !pids.includes(first!)
    }, 'a replacement process')
    const again = await subscribe('c')
    subs.push(again)
    await insertBySql('with the replacement')
    await until(() => again.titles.includes('with the replacement'), 'the change after the replacement')
  })
})
