import type { AppContext } from '../../context'
import { FINGERPRINT_SQL, introspect } from './introspect'
import type { SchemaModel } from './model'

export const EXPOSED_SCHEMA = 'public'

/**
 * The introspected schema, loaded once and reloaded when a migration announces a change
 * (`notify pgrst, 'reload schema'`) or when a request names something unknown and the
 * catalog's fingerprint shows that it changed since the last load.
 */
export class SchemaCache {
  private model: SchemaModel | null = null
  private fingerprint = ''
  private loading: Promise<SchemaModel> | null = null

  constructor(private readonly ctx: AppContext) {}

  async get(): Promise<SchemaModel> {
    return this.model ?? this.reload()
  }

  /** Loads the catalog again; concurrent callers share one load. */
  reload(): Promise<SchemaModel> {
    this.loading ??= this.ctx.db
      .asOwner((client) => introspect(client, EXPOSED_SCHEMA))
      .then(({ model, fingerprint }) => {
        this.model = model
        this.fingerprint = fingerprint
        return model
      })
      .finally(() => {
        this.loading = null
      })
    return this.loading
  }

  /** Reloads only when the catalog changed; answers whether it did. */
  async refreshIfChanged(): Promise<boolean> {
    if (this.loading) {
      await this.loading
      return true
    }
    const row = (await this.ctx.db.query<{ fingerprint: string }>(FINGERPRINT_SQL)).rows[0]
    if (this.model && row?.fingerprint === this.fingerprint) return false
    await this.reload()
    return true
  }
}

const caches = new WeakMap<AppContext, SchemaCache>()

export function schemaCache(ctx: AppContext): SchemaCache {
  let cache = caches.get(ctx)
  if (!cache) {
    cache = new SchemaCache(ctx)
    caches.set(ctx, cache)
  }
  return cache
}
