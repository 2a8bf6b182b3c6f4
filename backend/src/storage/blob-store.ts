import { createHash, randomUUID } from 'node:crypto'
import { createReadStream, createWriteStream, type ReadStream } from 'node:fs'
import { mkdir, readdir, rename, rm } from 'node:fs/promises'
import { pipeline } from 'node:stream/promises'
import { pathInside } from './object-name'

/** A stored version and what the object's metadata says of its bytes. */
export interface StoredBlob {
  version: string
  size: number
  md5: string
}

const VERSION = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/

/**
 * The bytes of stored objects, one file per stored version under the data folder. Files are named
 * by a random version id, never by the object's key, so no key can reach the file system.
 */
export class BlobStore {
  private readonly dir: string

  constructor(dataDir: string) {
    this.dir = pathInside(dataDir, 'storage', 'blobs')
  }

  private file(version: string): string {
    if (!VERSION.test(version)) throw new Error('invalid object version')
    return pathInside(this.dir, version)
  }

  /**
   * Writes the bytes to disk as they arrive, up to `limit`: a body over the limit, or one that
   * breaks off, fails with nothing left behind. The file gets its name only once complete, so a
   * reader never sees half a file.
   */
  async writeFrom(
    source: AsyncIterable<Uint8Array>,
    limit: number,
    tooLarge: () => Error,
  ): Promise<StoredBlob> {
    await mkdir(this.dir, { recursive: true, mode: 0o700 })
    const version = randomUUID()
    const target = this.file(version)
    const partial = `${target}.part`
    const md5 = createHash('md5')
    let size = 0
    async function* counted(chunks: AsyncIterable<Uint8Array>): AsyncGenerator<Uint8Array> {
      for await (const chunk of chunks) {
        size += chunk.byteLength
        if (size > limit) throw tooLarge()
        md5.update(chunk)
        yield chunk
      }
    }
    try {
      await pipeline(source, counted, createWriteStream(partial, { flags: 'wx', mode: 0o600 }))
      await rename(partial, target)
    } catch (err) {
      await rm(partial, { force: true })
      throw err
    }
    return { version, size, md5: md5.digest('hex') }
  }

  /** The stored bytes, or the inclusive span `start`..`end` of them. */
  open(version: string, span?: { start: number; end: number }): ReadStream {
    return createReadStream(this.file(version), span)
  }

  /** The stored versions, and the names of writes that never finished. */
  async contents(): Promise<{ versions: string[]; unfinished: string[] }> {
    const names = await readdir(this.dir).catch((err: NodeJS.ErrnoException) => {
      if (err.code === 'ENOENT') return [] as string[]
      throw err
    })
    return {
      versions: names.filter((n) => VERSION.test(n)),
      unfinished: names.filter((n) => n.endsWith('.part') && VERSION.test(n.slice(0, -'.part'.length))),
    }
  }

  async removeUnfinished(name: string): Promise<void> {
    if (!name.endsWith('.part') || !VERSION.test(name.slice(0, -'.part'.length))) return
    await rm(pathInside(this.dir, name), { force: true })
  }

  async remove(version: string | null | undefined): Promise<void> {
    if (!version || !VERSION.test(version)) return
    await rm(this.file(version), { force: true })
  }
}
