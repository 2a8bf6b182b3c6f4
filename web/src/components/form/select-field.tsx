import type * as React from 'react'
import { Label } from '@/components/ui/label'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { useFieldContext } from './form-context'

export interface SelectFieldOption {
  value: string
  label: React.ReactNode
  /** A muted line under the label in the list; the closed field shows the label alone. */
  hint?: React.ReactNode
}

interface SelectFieldProps {
  id: string
  label: React.ReactNode
  placeholder?: string
  options: readonly SelectFieldOption[]
}

/** A labelled choice of one of a few values, of the form it sits in. */
export function SelectField({ id, label, placeholder, options }: SelectFieldProps) {
  const field = useFieldContext<string>()
  const chosen = options.find((option) => option.value === field.state.value)
  return (
    <div className="flex flex-col gap-2">
      <Label htmlFor={id}>{label}</Label>
      <Select value={field.state.value} onValueChange={field.handleChange}>
        <SelectTrigger id={id} onBlur={field.handleBlur}>
          <SelectValue placeholder={placeholder}>{chosen?.label}</SelectValue>
        </SelectTrigger>
        <SelectContent>
          {options.map((option) => (
            <SelectItem key={option.value} value={option.value}>
              {option.hint ? (
                <span className="flex flex-col items-start">
                  <span>{option.label}</span>
                  <span className="text-xs text-muted-foreground">{option.hint}</span>
                </span>
              ) : (
                option.label
              )}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
    </div>
  )
}
