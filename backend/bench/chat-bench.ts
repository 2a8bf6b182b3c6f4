// Chat delivery: from A's send (the insert through the REST rules) until B holds the message as the
// channel view draws it (the realtime event, then the re-read with author and attachments), with B
// following 1 and 20 open conversations. The bare realtime event time is printed beside it.
import { performance } from 'node:perf_hooks'
import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js'
import { startTestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 300)
const OPEN = [1, 20]
const SELECT = '*, kb_profiles (id, username, full_name, avatar_url), kb_message_attachments (*)'

type Arrival = (id: string, event: number, drawn: number) => void

async function follow(client: SupabaseClient, channelId: string, arrive: Arrival): Promise<RealtimeChannel> {
  return new Promise((resolve, reject) => {
    const channel = client
      .channel(`messages:${channelId}`)
      .on(
        'postgres_changes',
        { event: '*', schema: 'public', table: 'kb_messages', filter: `channel_id=eq.${channelId}` },
        (payload) => {
          const event = performance.now()
          const id = (payload.new as { id: string }).id
          void client
            .from('kb_messages')
            .select(SELECT)
            .eq('id', id)
            .maybeSingle()
            .then(() => arrive(id, event, performance.now()))
        },
      )
      .on(
        'postgres_changes',
        {
          event: 'INSERT',
          schema: 'public',
          table: 'kb_message_attachments',
          filter: `channel_id=eq.${channelId}`,
        },
        () => undefined,
      )
      .subscribe((status, err) =>
        status === 'SUBSCRIBED' ? resolve(channel) : status !== 'CLOSED' && reject(err ?? new Error(status)),
      )
  })
}

const figures = (label: string, values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b)
  return `${label} p50 ${percentile(sorted, 50).toFixed(2)} ms, p99 ${percentile(sorted, 99).toFixed(2)} ms`
}

async function main(): Promise<void> {
  const backend = await startTestBackend()
  try {
    const a = await backend.createUser({
      email: 'bench-a@example.test',
      password: 'bench-password',
      data: { full_name: 'Ada' },
    })
    const b = await backend.createUser({
      email: 'bench-b@example.test',
      password: 'bench-password',
      data: { full_name: 'Bea' },
    })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [a.user.id],
    )
    await backend.sql('insert into kb_workspace_members (workspace_id, user_id) values ($1, $2)', [
      ws?.id,
      b.user.id,
    ])
    const channels = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by)
       select 'bench-' || g, $1, $2 from generate_series(1, ${Math.max(...OPEN)}) g returning id`,
      [ws?.id, a.user.id],
    )
    console.log(`chat delivery A → B, ${ROUNDS} messages per case, through the local backend`)
    for (const open of OPEN) {
      const waiting = new Map<string, { sent: number; done: () => void }>()
      const events: number[] = []
      const drawn: number[] = []
      const pending = new Map<string, [number, number]>()
      const arrive: Arrival = (id, event, at) => {
        const w = waiting.get(id)
        if (!w) {
          pending.set(id, [event, at])
          return
        }
        events.push(event - w.sent)
        drawn.push(at - w.sent)
        w.done()
      }
      const followed = await Promise.all(channels.slice(0, open).map((c) => follow(b.client, c.id, arrive)))
      for (let round = 0; round < ROUNDS; round++) {
        // The messages go round the open conversations, as a busy person's would.
        const channelId = channels[round % open]!.id
        const sent = performance.now()
        const delivered = new Promise<void>((resolve) => {
          void a.client
            .from('kb_messages')
            .insert({ channel_id: channelId, user_id: a.user.id, content: `message ${round}` })
            .select('id')
            .single()
            .then(({ data, error }) => {
              if (error) throw error
              const id = (data as { id: string }).id
              const early = pending.get(id)
              if (early) {
                events.push(early[0] - sent)
                drawn.push(early[1] - sent)
                resolve()
                return
              }
              waiting.set(id, { sent, done: resolve })
            })
        })
        await delivered
      }
      await Promise.all(followed.map((c) => b.client.removeChannel(c)))
      console.log(
        `${String(open).padStart(2)} open: ${figures('on screen', drawn)}; ${figures('realtime event', events)}`,
      )
    }
  } finally {
    await backend.stop()
  }
}

void main()
