import type { WebSocket } from 'ws'
import type { AppContext } from '../context'
import { DatabaseUnavailable } from '../db/unavailable'
import { UNAVAILABLE_MESSAGE } from '../http/errors'
import { CallerError, callerFromToken } from '../http/caller'
import type { Caller } from '../roles'
import { buildRowCheck, loadPublishedTable, readRuleFor, UnknownColumnError } from './catalog'
import { FilterError, parseFilter, type FilterCondition } from './filter'
import {
  decodeFrame,
  encodeFrame,
  FrameError,
  replyFrame,
  type Frame,
  type ProtocolVersion,
  type SerialisedFrame,
} from './frames'
import type { Binding, BindingEvent, ChannelSubscription, RealtimeHub } from './hub'

// Limits that keep one client from making every change cost thousands of checks.
const MAX_CHANNELS = 100
const MAX_BINDINGS = 100

const EVENTS: ReadonlySet<string> = new Set<BindingEvent>(['INSERT', 'UPDATE', 'DELETE', '*'])

/** A refusal sent back as an error reply; the text reaches the client's subscribe callback. */
class JoinError extends Error {
  override name = 'JoinError'
}

/** The text a refused client sees; anything but a refusal is our fault and stays in the log. */
function reasonOf(err: unknown): string {
  if (err instanceof JoinError) return err.message
  if (err instanceof DatabaseUnavailable) return UNAVAILABLE_MESSAGE
  console.error('realtime: a channel request failed:', (err as Error).message)
  return 'Internal server error'
}

let nextBindingId = 1

interface RequestedBinding {
  event: string
  schema: string
  /** As sent: the join reply must repeat the client's values exactly for it to match them up. */
  echoSchema: string | undefined
  table: string
  filter?: string
}

function requestedBindings(payload: Record<string, unknown>): RequestedBinding[] {
  const config = payload.config
  if (config === undefined || config === null) return []
  if (typeof config !== 'object') throw new JoinError('config must be an object')
  const list = (config as Record<string, unknown>).postgres_changes
  if (list === undefined || list === null) return []
  if (!Array.isArray(list)) throw new JoinError('postgres_changes must be a list')
  return list.map((item: unknown) => {
    if (typeof item !== 'object' || item === null)
      throw new JoinError('each postgres_changes entry must be an object')
    const { event, schema, table, filter } = item as Record<string, unknown>
    if (typeof event !== 'string' || !EVENTS.has(event.toUpperCase())) {
      throw new JoinError(`event must be one of INSERT, UPDATE, DELETE or *`)
    }
    if (schema !== undefined && typeof schema !== 'string') throw new JoinError('schema must be a string')
    if (typeof table !== 'string' || table === '' || table === '*')
      throw new JoinError('a table name is required')
    if (filter !== undefined && filter !== null && typeof filter !== 'string')
      throw new JoinError('filter must be a string')
    return {
      event,
      schema: schema ?? 'public',
      echoSchema: schema,
      table,
      ...(typeof filter === 'string' ? { filter } : {}),
    }
  })
}

function expiryOf(caller: Caller): number | null {
  const exp = caller.claims.exp
  return typeof exp === 'number' ? exp * 1000 : null
}

/** One websocket: its joined channels, the messages it sends and the answers it gets. */
export class RealtimeConnection {
  private readonly channels = new Map<string, ChannelSubscription>()
  // Messages are handled one after another, so a leave never overtakes its join.
  private work: Promise<void> = Promise.resolve()
  private closed = false

  constructor(
    private readonly ws: WebSocket,
    private readonly vsn: ProtocolVersion,
    /** The caller the connection's key stands for, used when a join carries no token. */
    private readonly keyCaller: Caller,
    private readonly hub: RealtimeHub,
    private readonly ctx: AppContext,
    /** Settles once the server follows the outbox; joins wait for it so no change slips past. */
    private readonly following: Promise<void>,
  ) {
    ws.on('message', (data, isBinary) => {
      if (isBinary) return
      const text = Array.isArray(data)
        ? Buffer.concat(data).toString('utf8')
        : Buffer.from(data as ArrayBuffer).toString('utf8')
      this.work = this.work
        .then(() => this.handle(text))
        .catch((err: Error) => console.error('realtime: message failed:', err.message))
    })
    ws.on('close', () => this.dispose())
    ws.on('error', () => this.dispose())
  }

  dispose(): void {
    if (this.closed) return
    this.closed = true
    for (const sub of this.channels.values()) this.hub.remove(sub)
    this.channels.clear()
  }

  private send(frame: Frame | SerialisedFrame): void {
    if (!this.closed && this.ws.readyState === this.ws.OPEN) this.ws.send(encodeFrame(frame, this.vsn))
  }

  private async handle(text: string): Promise<void> {
    let frame: Frame
    try {
      frame = decodeFrame(text, this.vsn)
    } catch (err) {
      if (err instanceof FrameError) return
      throw err
    }
    if (frame.topic === 'phoenix') {
      if (frame.event === 'heartbeat') this.send(replyFrame(frame, 'ok', {}))
      return
    }
    switch (frame.event) {
      case 'phx_join':
        return this.join(frame)
      case 'phx_leave':
        return this.leave(frame)
      case 'access_token':
        return this.refreshToken(frame)
      default:
        this.send(
          replyFrame(frame, 'error', {
            reason: this.channels.has(frame.topic)
              ? `event "${frame.event}" is not supported`
              : 'unmatched topic',
          }),
        )
    }
  }

  private async callerFor(token: unknown): Promise<Caller> {
    if (token === undefined || token === null || token === '') return this.keyCaller
    if (typeof token !== 'string') throw new JoinError('access_token must be a string')
    try {
      return await callerFromToken(token, this.ctx)
    } catch (err) {
      if (err instanceof CallerError) throw new JoinError(err.message)
      throw err
    }
  }

  private async join(frame: Frame): Promise<void> {
    await this.following
    const previous = this.channels.get(frame.topic)
    if (previous) {
      this.hub.remove(previous)
      this.channels.delete(frame.topic)
    }
    try {
      if ((frame.payload.config as Record<string, unknown> | undefined)?.private === true) {
        throw new JoinError('private channels are not supported by this server')
      }
      if (this.channels.size >= MAX_CHANNELS)
        throw new JoinError(`at most ${MAX_CHANNELS} channels per connection`)
      const caller = await this.callerFor(frame.payload.access_token)
      const requested = requestedBindings(frame.payload)
      if (requested.length > MAX_BINDINGS) throw new JoinError(`at most ${MAX_BINDINGS} bindings per channel`)
      const bindings: Binding[] = []
      for (const r of requested) bindings.push(await this.bind(r, caller))
      const sub: ChannelSubscription = {
        topic: frame.topic,
        joinRef: frame.joinRef,
        caller,
        expiresAt: expiryOf(caller),
        bindings,
        send: (f) => this.send(f),
        expire: () => this.closeChannel(sub, 'Token has expired'),
      }
      if (this.closed) return
      this.channels.set(frame.topic, sub)
      this.hub.add(sub)
      this.send(
        replyFrame(frame, 'ok', {
          postgres_changes: requested.map((r, i) => ({
            id: bindings[i]!.id,
            event: r.event,
            schema: r.echoSchema,
            table: r.table,
            ...(r.filter !== undefined ? { filter: r.filter } : {}),
          })),
        }),
      )
      if (bindings.length > 0) {
        this.send({
          joinRef: frame.joinRef,
          ref: null,
          topic: frame.topic,
          event: 'system',
          payload: {
            message: 'Subscribed to PostgreSQL',
            status: 'ok',
            extension: 'postgres_changes',
            channel: frame.topic.replace(/^realtime:/, ''),
          },
        })
      }
    } catch (err) {
      this.send(replyFrame(frame, 'error', { reason: reasonOf(err) }))
    }
  }

  private async bind(r: RequestedBinding, caller: Caller): Promise<Binding> {
    const table = await loadPublishedTable(this.ctx.db, r.schema, r.table)
    if (!table) {
      throw new JoinError(
        `Unable to subscribe to changes with given parameters: table "${r.schema}.${r.table}" does not exist or is not published for realtime`,
      )
    }
    const invalid = (message: string) => new JoinError(`Invalid filter "${r.filter ?? ''}": ${message}`)
    let conditions: FilterCondition[]
    let probe
    try {
      conditions = r.filter !== undefined && r.filter !== '' ? parseFilter(r.filter) : []
      probe = buildRowCheck(table, 'true', conditions)
    } catch (err) {
      if (err instanceof FilterError || err instanceof UnknownColumnError) throw invalid(err.message)
      throw err
    }
    try {
      // A value that does not fit the column's type is refused now rather than at every change.
      await this.ctx.db.query(probe.sql, ['{}', ...probe.params.slice(1)])
    } catch (err) {
      // Data exceptions (22...) and bad expressions (42...) come from the filter's values.
      const code = (err as { code?: unknown }).code
      if (typeof code === 'string' && /^(22|42)/.test(code)) throw invalid((err as Error).message)
      throw err
    }
    const check = buildRowCheck(table, await readRuleFor(this.ctx.db, table, caller.role), conditions)
    return { id: nextBindingId++, event: r.event.toUpperCase() as BindingEvent, table, conditions, check }
  }

  private leave(frame: Frame): void {
    const sub = this.channels.get(frame.topic)
    if (sub) {
      this.hub.remove(sub)
      this.channels.delete(frame.topic)
    }
    this.send(replyFrame(frame, 'ok', {}))
  }

  private async refreshToken(frame: Frame): Promise<void> {
    const sub = this.channels.get(frame.topic)
    if (!sub) {
      this.send(replyFrame(frame, 'error', { reason: 'unmatched topic' }))
      return
    }
    try {
      const caller = await this.callerFor(frame.payload.access_token)
      if (caller.role !== sub.caller.role) {
        for (const b of sub.bindings)
          b.check = buildRowCheck(b.table, await readRuleFor(this.ctx.db, b.table, caller.role), b.conditions)
      }
      sub.caller = caller
      sub.expiresAt = expiryOf(caller)
      this.send(replyFrame(frame, 'ok', {}))
    } catch (err) {
      const reason = reasonOf(err)
      this.send(replyFrame(frame, 'error', { reason }))
      this.closeChannel(sub, reason)
    }
  }

  /** Tells the client why, then closes the channel on both sides. */
  private closeChannel(sub: ChannelSubscription, message: string): void {
    if (this.channels.get(sub.topic) !== sub) return
    this.hub.remove(sub)
    this.channels.delete(sub.topic)
    const channel = sub.topic.replace(/^realtime:/, '')
    this.send({
      joinRef: sub.joinRef,
      ref: null,
      topic: sub.topic,
      event: 'system',
      payload: { message, status: 'error', extension: 'system', channel },
    })
    this.send({ joinRef: sub.joinRef, ref: null, topic: sub.topic, event: 'phx_close', payload: {} })
  }
}
