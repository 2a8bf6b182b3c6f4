import { useEffect, useState } from 'react'
import { serverNow } from '@/lib/server-clock'

/**
 * Milliseconds since a start the server stamped, on the server's clock, recomputed every second;
 * 0 without a start and never below 0.
 */
export function useElapsed(startTime: string | null | undefined): number {
  const [now, setNow] = useState(serverNow)
  useEffect(() => {
    if (!startTime) return
    const timer = window.setInterval(() => setNow(serverNow()), 1000)
    return () => window.clearInterval(timer)
  }, [startTime])
  if (!startTime) return 0
  return Math.max(0, now - new Date(startTime).getTime())
}
