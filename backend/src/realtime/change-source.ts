import type { Database } from '../db/database'
import { ChangeFeed, type Change, type ChangeSink } from './change-feed'

/** Where a server's realtime changes come from: its own feed of the outbox, or another process. */
export interface ChangeSource {
  /** Starts handing changes to `sink`; settles once no change written from now on can be missed. */
  start(sink: ChangeSink): Promise<void>
  close(): Promise<void>
}

/** Follows the database's outbox in this process. */
export function outboxSource(db: Database): ChangeSource {
  let feed: ChangeFeed | null = null
  return {
    start: (sink) => {
      feed = new ChangeFeed(db, sink)
      return feed.start()
    },
    close: async () => {
      await feed?.close()
    },
  }
}

export type { Change, ChangeSink }
