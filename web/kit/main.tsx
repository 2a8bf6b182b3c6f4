import { ThemeProvider } from 'next-themes'
import { Direction } from 'radix-ui'
import { StrictMode } from 'react'
import { createRoot } from 'react-dom/client'
import { switchTexts } from '@/lib/i18n'
import { applyDocumentLanguage, isLanguageCode, LANGUAGE_DIRECTIONS } from '@/lib/languages'
import { Toaster } from '@/components/ui/sonner'
import { KitPage } from './kit-page'
import '@/index.css'

// The page is driven by its address: ?theme=dark, ?lang=ar, ?palette=brown.
const params = new URLSearchParams(window.location.search)
const theme = params.get('theme') === 'dark' ? 'dark' : 'light'
const requested = params.get('lang')
const language = isLanguageCode(requested) ? requested : 'en'
const direction = LANGUAGE_DIRECTIONS[language]
const palette = params.get('palette')
if (palette === 'brown' || palette === 'grey')
  document.documentElement.setAttribute('data-color-theme', palette)
applyDocumentLanguage(language, direction)
void switchTexts(language)

const rootElement = document.getElementById('root')
if (!rootElement) throw new Error('Missing #root element')

createRoot(rootElement).render(
  <StrictMode>
    {/* A single-page app has no server-rendered first paint for the provider's inline script to
        guard, so it is marked as data and stays inert. */}
    <ThemeProvider
      attribute="class"
      forcedTheme={theme}
      storageKey="kit-theme"
      scriptProps={{ type: 'application/json' }}
    >
      <Direction.Provider dir={direction}>
        <KitPage />
        <Toaster />
      </Direction.Provider>
    </ThemeProvider>
  </StrictMode>,
)
