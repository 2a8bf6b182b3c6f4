import type * as React from 'react'
import { useTheme } from 'next-themes'
import { Toaster as Sonner, type ToasterProps } from 'sonner'

// Toasts start below the 4rem header row of the signed-in frame, so they never cover its breadcrumb.
const TOAST_OFFSET = { top: '4.5rem' }

/** The one toast host of the page; toasts follow the chosen light or dark mode. */
export function Toaster(props: ToasterProps) {
  const { theme = 'system', forcedTheme } = useTheme()
  return (
    <Sonner
      theme={(forcedTheme ?? theme) as ToasterProps['theme']}
      position="top-center"
      offset={TOAST_OFFSET}
      mobileOffset={TOAST_OFFSET}
      richColors
      className="toaster group"
      style={
        {
          '--normal-bg': 'var(--background)',
          '--normal-text': 'var(--foreground)',
          '--normal-border': 'var(--border)',
        } as React.CSSProperties
      }
      toastOptions={{
        classNames: {
          description: 'text-muted-foreground',
          actionButton: '!bg-primary !text-primary-foreground',
          cancelButton: '!bg-muted !text-muted-foreground',
        },
      }}
      {...props}
    />
  )
}
