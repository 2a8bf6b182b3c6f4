import { useRef } from 'react'

/**
 * The id a creation sends: kept while the same values are submitted again after a failure, so a
 * retry is answered with what a lost answer may have made; new values get a new id.
 */
export function useCreationId() {
  const last = useRef<{ values: string; id: string } | null>(null)
  return {
    idFor: (values: unknown) => {
      const key = JSON.stringify(values)
      if (last.current?.values !== key) last.current = { values: key, id: crypto.randomUUID() }
      return last.current.id
    },
    forget: () => {
      last.current = null
    },
  }
}
