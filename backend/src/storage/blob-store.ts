import { randomUUID } from 'node:crypto'
import { createReadStream, type ReadStream } from 'node:fs'
import { mkdir, rename, rm, writeFile } from 'node:fs/promises'
import { pathInside } from './object-name'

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

  /** Writes the bytes completely before they get a name, so a reader never sees half a file. */
  async write(bytes: Uint8Array): Promise<string> {
    await mkdir(this.dir, { recursive: true, mode: 0o700 })
    const version = randomUUID()
    const target = this.file(version)
    const partial = `${target}.part`
    await writeFile(partial, bytes, { mode: 0o600 })
    await rename(partial, target)
    return version
  }

  open(version: string): ReadStream {
    return createReadStream(this.file(version))
  }

  async remove(version: string | null | undefined): Promise<void> {
    if (!version || !VERSION.test(version)) return
    await rm(this.file(version), { force: true })
  }
}
