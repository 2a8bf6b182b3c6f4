import type {
  REALTIME_SUBSCRIBE_STATES,
  RealtimeChannel,
  RealtimePostgresChangesPayload,
} from '@supabase/supabase-js'
import { backendClient } from '@/lib/backend-client'

export type TableEvent = 'INSERT' | 'UPDATE' | 'DELETE' | '*'

/** Row changes of one table of schema "public", all of them or those the filter matches. */
export interface TableBinding {
  table: string
  event: TableEvent
  filter?: string
}

export type TableChange = RealtimePostgresChangesPayload<Record<string, unknown>>

/** Called with the index of the binding the change matched. */
export type TableChangeListener = (binding: number, change: TableChange) => void

export type ChannelClose = 'unsubscribe' | 'remove'

/** The channel's join states as the client reports them: joined, refused, timed out, closed. */
export type ChannelStatusListener = (status: `${REALTIME_SUBSCRIBE_STATES}`, error?: Error) => void

export interface FollowOptions {
  /** Leave the channel only, or also drop it from the client, once the last follower goes. */
  close?: ChannelClose
  onStatus?: ChannelStatusListener
}

interface Follower {
  onChange: TableChangeListener
  onStatus?: ChannelStatusListener
}

interface Feed {
  shape: string
  close: ChannelClose
  listeners: Set<Follower>
  channel: RealtimeChannel | null
  /** The previous channel of this name being left; a new one is made once it is gone. */
  leaving: Promise<unknown> | null
}

const feeds = new Map<string, Feed>()

const shapeOf = (bindings: readonly TableBinding[]) =>
  bindings.map((b) => `${b.table}|${b.event}|${b.filter ?? ''}`).join(';')

function join(name: string, feed: Feed, bindings: readonly TableBinding[]) {
  let channel = backendClient.channel(name)
  bindings.forEach(({ table, event, filter }, i) => {
    const rows = { event, schema: 'public', table, ...(filter ? { filter } : {}) }
    channel = channel.on('postgres_changes' as never, rows, ((change: TableChange) => {
      for (const follower of feed.listeners) follower.onChange(i, change)
    }) as never)
  })
  feed.channel = channel.subscribe((status, error) => {
    for (const follower of feed.listeners) follower.onStatus?.(status, error)
  })
}

/**
 * Follows row changes on the realtime channel of that name until the returned function is called.
 * The client keeps one channel per name and hands a second caller the one it has, which takes no
 * more bindings once joined and stops for everyone when either caller leaves it. So every caller
 * of a name shares one channel here, joined by the first and left by the last; a name followed
 * again while its channel is leaving gets a new channel once the old one is gone from the client.
 */
export function followTableChanges(
  name: string,
  bindings: readonly TableBinding[],
  onChange: TableChangeListener,
  { close = 'unsubscribe', onStatus }: FollowOptions = {},
): () => void {
  const shape = shapeOf(bindings)
  const listener: Follower = { onChange, onStatus }
  let feed = feeds.get(name)
  if (!feed) {
    feed = { shape, close, listeners: new Set(), channel: null, leaving: null }
    feeds.set(name, feed)
  } else if (feed.shape !== shape) {
    throw new Error(`The realtime channel ${name} is already followed with other bindings`)
  }
  const own = feed
  const first = own.listeners.size === 0
  own.listeners.add(listener)
  if (first && !own.channel && !own.leaving) join(name, own, bindings)

  return () => {
    if (!own.listeners.delete(listener) || own.listeners.size > 0 || !own.channel) return
    const channel = own.channel
    own.channel = null
    const left = own.close === 'remove' ? backendClient.removeChannel(channel) : channel.unsubscribe()
    const leaving = left.finally(() => {
      if (own.leaving !== leaving) return
      own.leaving = null
      if (own.listeners.size > 0) join(name, own, bindings)
      else if (feeds.get(name) === own) feeds.delete(name)
    })
    own.leaving = leaving
  }
}
