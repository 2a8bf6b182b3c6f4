// Chat delivery: from A's send (the insert through the REST rules) until B holds the message as the
// channel view draws it, with B following 1 and 20 open conversations. A message whose author is
// in the channel's member list is drawn from the event itself; anyone else's is read back with
// author and attachments first, the view's slowest case (it also knows the workspace's people, which
// this client does not). The bare realtime event time is printed beside it. Before that, the
// database time of a channel's first page under the row rules, beside the same read without them.
import { performance } from 'node:perf_hooks'
import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js'
import { startTestBackend } from '../testing/index'
import { percentile } from './load-figures'
import { messagePageTimes } from './message-page-time'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 300)
const OPEN = [1, 20]
const SELECT = '*, kb_profiles (id, username, full_name, avatar_url), kb_message_attachments (*)'

type Arrival = (id: string, event: number, drawn: number) => void

async function follow(client: SupabaseClient, channelId: string, arrive: Arrival): Promise<RealtimeChannel> {
  // The view holds the channel with its members before anything arrives.
  const { data: channel, error } = await client
    .from('kb_channels')
    .select('id, kb_channel_members (user_id, kb_profiles (id, username, full_name, avatar_url))')
    .eq('id', channelId)
    .single()
  if (error) throw error
  const members = new Set(
    (channel as { kb_channel_members: { user_id: string }[] }).kb_channel_members.map((m) => m.user_id),
  )
  return new Promise((resolve, reject) => {
    const channel = client
      .channel(`messages:${channelId}`)
      .on(
        'postgres_changes',
        {
          event: '*',
          schema: 'public',
          table: 'kb_messages',
          filter: `channel_id=eq.${channelId}`,
        },
        (payload) => {
          const event = performance.now()
          const { id, user_id: author } = payload.new as {
            id: string
            user_id: string
          }
          if (members.has(author)) {
            arrive(id, event, event)
            return
          }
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
    // Cleo writes in the workspace's open channels without having joined them.
    const c = await backend.createUser({
      email: 'bench-c@example.test',
      password: 'bench-password',
      data: { full_name: 'Cleo' },
    })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [a.user.id],
    )
    await backend.sql(
      'insert into kb_workspace_members (workspace_id, user_id) select $1, unnest($2::uuid[])',
      [ws?.id, [b.user.id, c.user.id]],
    )
    const channels = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by)
       select 'bench-' || g, $1, $2 from generate_series(1, ${Math.max(...OPEN)}) g returning id`,
      [ws?.id, a.user.id],
    )
    console.log('first page of a channel, database time as B')
    for (const line of await messagePageTimes(backend, b, ws!.id, [a.user.id, b.user.id, c.user.id]))
      console.log(line)
    console.log(`chat delivery to B, ${ROUNDS} messages per case, through the local backend`)
    const senders = [
      { who: 'A (member)', sender: a },
      { who: 'C (not a member)', sender: c },
    ]
    for (const { who, sender } of senders)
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
            void sender.client
              .from('kb_messages')
              .insert({
                channel_id: channelId,
                user_id: sender.user.id,
                content: `message ${round}`,
              })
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
          `${who.padEnd(17)} ${String(open).padStart(2)} open: ${figures('on screen', drawn)}; ${figures('realtime event', events)}`,
        )
      }
  } finally {
    await backend.stop()
  }
}

void main()
