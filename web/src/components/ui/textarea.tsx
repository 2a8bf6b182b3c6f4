import type * as React from 'react'
import { cn } from '@/lib/utils'
import { inputFieldClasses } from './input'

export function Textarea({ className, ...props }: React.ComponentProps<'textarea'>) {
  return (
    <textarea
      data-slot="textarea"
      className={cn(
        inputFieldClasses,
        'flex min-h-15 focus-visible:border-ring focus-visible:ring-1 focus-visible:ring-ring/50',
        className,
      )}
      {...props}
    />
  )
}
Textarea.displayName = 'Textarea'
