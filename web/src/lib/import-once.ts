/**
 * A module imported on first use and held from then on. Even a module the browser already has comes
 * back from `import()` a task later, after the browser may have drawn a frame; a route's loader that
 * takes the held module starts its reads in the same task as the move.
 */
export function importOnce<Module>(load: () => Promise<Module>): () => Module | Promise<Module> {
  let held: Module | undefined
  let loading: Promise<Module> | undefined
  return () => {
    if (held) return held
    loading ??= load().then(
      (module) => (held = module),
      (error: unknown) => {
        // A failed load (a chunk lost to a deploy, a dropped connection) is asked for again next time.
        loading = undefined
        throw error
      },
    )
    return loading
  }
}
