import { useEffect, useState } from 'react'

/** Milliseconds since a start, recomputed every second; 0 without a start and never below 0. */
export function useElapsed(startTime: string | null | undefined): number {
  const [now, setNow] = useState(() => Date.now())
  useEffect(() => {
    if (!startTime) return
    const timer = window.setInterval(() => setNow(Date.now()), 1000)
    return () => window.clearInterval(timer)
  }, [startTime])
  if (!startTime) return 0
  return Math.max(0, now - new Date(startTime).getTime())
}
