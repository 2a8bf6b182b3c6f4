import type { ComponentProps, ReactNode } from 'react'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'

interface AuthFieldProps extends ComponentProps<typeof Input> {
  id: string
  label: string
  /** Shown at the end of the label row. */
  labelEnd?: ReactNode
}

export function AuthField({ id, label, labelEnd, ...input }: AuthFieldProps) {
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center justify-between">
        <Label htmlFor={id}>{label}</Label>
        {labelEnd}
      </div>
      <Input id={id} {...input} />
    </div>
  )
}
