import { useNavigate } from '@tanstack/react-router'
import { useEffect } from 'react'
import { toast } from 'sonner'
import { isDesktopShell } from '@/lib/desktop-shell'
import { i18n } from '@/lib/i18n'
import { deepLinkTarget } from './deep-link-target'

const STARTUP_LINKS_HANDLED = 'tarmelo.startupLinksHandled'

/**
 * Turns the links the desktop shell was started with, and those it is handed while running, into
 * navigations to the sign-in pages. Links carry tokens: only the target and field names are logged.
 */
export function useDeepLinkHandler(): void {
  const navigate = useNavigate()

  useEffect(() => {
    if (!isDesktopShell()) return
    const t = i18n.t.bind(i18n)
    let active = true
    let unlisten: (() => Promise<void>) | null = null

    const open = (text: string) => {
      const target = deepLinkTarget(text)
      if (target.kind === 'unparsable') {
        console.error('Failed to parse deep link URL:', new Error('not a tarmelo address'))
        toast.error(t('desktop.deepLinkFailed'), { description: t('desktop.deepLinkFailedDescription') })
        return
      }
      if (target.kind === 'unknown-target') {
        console.warn('Ignored a deep link that names no sign-in page')
        return
      }
      console.info('Processing deep link:', target.path, Object.keys(target.search))
      const query = new URLSearchParams(target.search).toString()
      // Replacing the entry keeps the link's tokens out of the history.
      void navigate({ href: query ? `${target.path}?${query}` : target.path, replace: true })
    }
    const openAll = (texts: unknown) => {
      if (!Array.isArray(texts)) return
      for (const text of texts) if (typeof text === 'string') open(text)
    }

    // Links handed over while the start-up links are still being read wait for them, in the order
    // they came; the subscription comes first so that none of them is missed meanwhile.
    let waiting: unknown[] | null = []
    const receive = (texts: unknown) => {
      console.info('Received deep links:', Array.isArray(texts) ? texts.length : 0)
      if (waiting) waiting.push(texts)
      else openAll(texts)
    }

    void (async () => {
      try {
        const deepLink = await import('@/shell/deep-link')
        const release = await deepLink.onOpenUrl(receive)
        if (!active) return void release()
        unlisten = release
        const startup = await deepLink.getStartupLinks()
        if (!active) return
        // The shell answers the same links after a reload; their one-time tokens are spent by then.
        const fresh = sessionStorage.getItem(STARTUP_LINKS_HANDLED) === null
        sessionStorage.setItem(STARTUP_LINKS_HANDLED, '1')
        if (fresh && Array.isArray(startup) && startup.length > 0) {
          console.info('Found start-up deep links:', startup.length)
          openAll(startup)
        }
      } catch (error) {
        console.error('Failed to set up deep link listener:', error)
        toast.error(t('desktop.deepLinkSetupFailed'), {
          description: t('desktop.deepLinkSetupFailedDescription'),
        })
      } finally {
        const held = waiting ?? []
        waiting = null
        if (active) held.forEach(openAll)
      }
    })()

    return () => {
      active = false
      if (unlisten) void unlisten()
    }
  }, [navigate])
}
