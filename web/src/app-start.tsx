// The whole application, which the entry loads after putting up the sign-in screen on a signed-out
// start. Start-up order matters: the translation library first (the language store's restore
// switches it), then the backend session, the user stores and the language store, each created as
// its module is evaluated; the statements below run after all of them. The rest of the backend
// client (tables, realtime, storage) loads with the first table read.
import '@/lib/i18n'
import '@/lib/backend-auth'
import '@/stores/auth-store'
import '@/stores/shortcut-store'
import { useLanguageStore } from '@/stores/language-store'
import { useColorThemeStore } from '@/stores/color-theme-store'
import { createRouter, RouterProvider } from '@tanstack/react-router'
import { ThemeProvider } from 'next-themes'
import { StrictMode } from 'react'
import { createRoot } from 'react-dom/client'
import { DirectionProvider } from '@/components/direction-provider'
import { applyDocumentLanguage } from '@/lib/languages'
import { applyStoredThemeMode, THEME_STORAGE_KEY } from '@/lib/theme-mode'
import { queryClient } from '@/app/query-client'
import { routeTree } from './routeTree.gen'

const { language, direction } = useLanguageStore.getState()
applyDocumentLanguage(language, direction)

const { colorTheme } = useColorThemeStore.getState()
if (colorTheme && colorTheme !== 'blue') document.documentElement.setAttribute('data-color-theme', colorTheme)

applyStoredThemeMode()

const router = createRouter({ routeTree, context: { queryClient } })

declare module '@tanstack/react-router' {
  interface Register {
    router: typeof router
  }
}

const rootElement = document.getElementById('root')
if (!rootElement) throw new Error('Missing #root element')

createRoot(rootElement).render(
  <StrictMode>
    {/* The mode is already on the document (applyStoredThemeMode); the provider's inline script,
        which only a server-rendered page needs, is marked as data so React does not warn about it. */}
    <ThemeProvider
      attribute="class"
      defaultTheme="system"
      enableSystem
      storageKey={THEME_STORAGE_KEY}
      // Buttons fade their colours; switching the mode must not fade them from the old mode's, which
      // leaves dark text on the dark page (and light on light) for a moment.
      disableTransitionOnChange
      scriptProps={{ type: 'application/json' }}
    >
      <DirectionProvider>
        <RouterProvider router={router} />
      </DirectionProvider>
    </ThemeProvider>
  </StrictMode>,
)
