import { useNavigate } from '@tanstack/react-router'
import { useEffect } from 'react'

const REDIRECT_AFTER_MS = 2000

/**
 * Once the person has joined (a workspace's slug, or '' when it is not known), the page shows its
 * success for a moment and then opens that workspace, or the home page.
 */
export function useRedirectAfterJoin(joinedSlug: string | null) {
  const navigate = useNavigate()
  useEffect(() => {
    if (joinedSlug === null) return
    const timer = setTimeout(
      () =>
        void (joinedSlug
          ? navigate({ to: '/$workspaceSlug', params: { workspaceSlug: joinedSlug } })
          : navigate({ to: '/' })),
      REDIRECT_AFTER_MS,
    )
    return () => clearTimeout(timer)
  }, [joinedSlug, navigate])
}
